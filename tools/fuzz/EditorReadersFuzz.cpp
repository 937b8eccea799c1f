// Feeds any bytes to the project editor's readers: as a project file (read, checked against the
// schema, its lines' GPS files looked for), as a .DT1 recording and as a .GPS file.
#include "platform/qsf_edit/Dt1File.h"
#include "platform/qsf_edit/GpsImportCheck.h"
#include "platform/qsf_edit/ProjectDocument.h"
#include "tools/fuzz/FuzzInputFile.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzInputFile project(".qsf");
    static const FuzzInputFile recording(".DT1");
    static const FuzzInputFile gps(".GPS");
    project.Write(data, size);
    recording.Write(data, size);
    gps.Write(data, size);

    std::string error;
    QsfEdit::ProjectDocument document;
    if (document.Load(project.Path(), error)) {
        document.Check(error);
        QsfEdit::GpsImportCheck::Run(document);
    }
    QsfEdit::SDt1Info info;
    QsfEdit::Dt1File::Probe(recording.Path(), info, error);
    int traces = 0;
    int fixes = 0;
    QsfEdit::GpsImportCheck::CountFixes(gps.Path(), traces, fixes);
    return 0;
}
