#include "karvel/data/EarlierVolumes.h"

#include "karvel/data/HdfVolumeFile.h"
#include "karvel/runtime/CodeLogger.h"
#include "platform/win/LeftAsideFile.h"

std::string CEarlierVolumes::PutBack(const std::string& folder) {
    KVL_TRACE();
    std::string kept;
    for (const LeftAsideFile& left : LeftAsideFile::In(folder, ".hdf")) {
        // A whole volume under the name may be the one the export finished: the user chooses.
        if (!CHdfVolumeFile::IsWhole(left.target.c_str()) && left.PutBack() == 0)
            continue;
        kept += "\n" + left.aside + "\nbeside " + left.target;
    }
    if (kept.empty())
        return kept;
    return "An export of a volume was stopped before it ended; the earlier volume was kept aside as:" + kept;
}
