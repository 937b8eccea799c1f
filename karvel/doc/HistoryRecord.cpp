/*
 * Fills a history record from the program's version block and the clock.
 */
#include "karvel/doc/HistoryRecord.h"

#include "karvel/runtime/VersionInfo.h"

#include <ctime>

KTQ::SCreatedBy ProgramHistoryRecord() {
    KTQ::SCreatedBy record;
    CVersionInfo info;
    // When the block does not load, the three strings keep their defaults and the time is still
    // set.
    if (info.Load() >= 0) {
        info.GetString("InternalName", record.name);
        info.GetString("ProductVersion", record.version);
        info.GetString("Software DIP", record.softwareDIP);
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    record.dateTime = text;
    return record;
}
