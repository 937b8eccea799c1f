/*
 * Checks that a holder has an open project file, then passes its XML tree to the block writer or
 * reader. Neither direction saves the file, and without a file the settings stay untouched, not
 * even reset to defaults.
 */
#include "karvel/doc/LocalWorldSettingsBlock.h"

#include "karvel/doc/HistoryRecord.h"
#include "karvel/doc/SettingsBlockReader.h"
#include "karvel/doc/SettingsBlockWriter.h"

#include "karvel/data/CQsfGprDataFiles.h"

int WriteLocalWorldSettings(CQsfGprDataFiles* holder, const SLocalWorldSettings& settings) {
    KTQ::CQSFXmlFile* xml = holder ? holder->GetXmlFile() : nullptr;
    if (!xml)
        return -1;
    CSettingsBlockWriter(*xml, ProgramHistoryRecord()).WriteLocalWorld(settings);
    return 0;
}

int ReadLocalWorldSettings(CQsfGprDataFiles* holder, SLocalWorldSettings& settings) {
    KTQ::CQSFXmlFile* xml = holder ? holder->GetXmlFile() : nullptr;
    if (!xml)
        return -1;
    CSettingsBlockReader(*xml).ReadLocalWorld(settings);
    return 0;
}
