#include "karvel/doc/KVLDoc.h"

#include "karvel/GPSINFO/CGPSDataSample.h"
#include "karvel/GPSINFO/CGPSFileRead.h"
#include "karvel/data/Dt1File.h"
#include "karvel/doc/MalformedGPSReport.h"
#include "karvel/runtime/CodeLogger.h"

#include "platform/qsf3/CQsfDataBlockInterface_V110.h"
#include "platform/qsf3/ELineType.h"
#include "platform/win/FolderEntries.h"
#include "platform/win/WinPath.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using KTQ::CQsfDataBlockInterface;
using KTQ::CQsfDataBlockInterface_V110;

constexpr int kAllGrids = -1;
constexpr int kImportCheckPending = 2;

std::string ProjectFolder(const CString& projectPath) {
    const std::string path = projectPath.GetString();
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// The file beside the project named after a data file, with another extension.
CString SiblingFile(const CString& projectPath, const CString& dataFile, const char* extension) {
    CString sibling;
    sibling.Format("%s/%s.%s", ProjectFolder(projectPath).c_str(), dataFile.GetString(), extension);
    return sibling;
}

// Whether the GPS file of a data file lies beside the project; a plain name is looked up in the
// folder's one listing rather than listing the folder for each line.
bool HasSiblingGPSFile(const FolderEntries& folder, const CString& projectPath, const CString& dataFile) {
    const std::string name = std::string(dataFile.GetString()) + ".GPS";
    if (name.find_first_of("\\/") == std::string::npos)
        return folder.Contains(name);
    return WinPath::Exists(SiblingFile(projectPath, dataFile, "GPS"));
}

bool KindHas(const CString& kind, const char* what) {
    return std::strstr(kind.GetString(), what) != nullptr;
}

// One step of the import, in the order of the project's lines and files: a line registered, or
// the GPS or position file at the path put into its records.
struct SGPSImportStep {
    enum EKind { eAddLine, eGPS, eCTP };
    EKind kind;
    int grid;
    int line;
    int traces;
    CString name; // the data file's name, or the path of the file to import
};

} // namespace

int CKVLDoc::CheckedLineTraces(int line) const {
    const CQsfDataBlockInterface_V110* block = m_QsfGprDataFiles.GetDataBlock();
    int traces = 0;
    const int files = block->GetFileCount(line, kAllGrids, eAllLines, 1);
    for (int file = 0; file < files; ++file) {
        CQsfDataBlockInterface::SFileInfo data;
        if (!block->GetFileInfo(&data, file, line, eAllLines, kAllGrids, 1) ||
            !CQsfDataBlockInterface_V110::IsGPRData(data.type))
            continue;
        if (!CDt1File::CheckSize(SiblingFile(m_projectPath, data.name, "DT1"), data.samples, data.traces)
                 .IsEmpty())
            return 0;
        traces += data.traces;
    }
    return traces;
}

void CKVLDoc::ImportLineGPSData() {
    KVL_TRACE();
    const CQsfDataBlockInterface_V110* block = m_QsfGprDataFiles.GetDataBlock();
    if (!block)
        return;
    SGPSConfiguration& gps = m_pLocalWorldSettings->Configuration;
    // The steps are gathered in line order, the GPS files read at once on many threads, and the
    // steps then taken in their order as if each file had been read at its place.
    std::vector<SGPSImportStep> steps;
    std::vector<CGPSFileRead::SRequest> requests;
    bool gpsFileFound = false;
    std::optional<FolderEntries> projectFolder;
    const int lines = block->GetLineCount(kAllGrids, eAllLines);
    for (int line = 0; line < lines; ++line) {
        CQsfDataBlockInterface::SLineInfo lineInfo;
        if (!block->GetLineInfo(&lineInfo, line, eAllLines, kAllGrids, 1))
            continue;
        // The GPS records are sized by what the raw data holds, never by a count the project
        // claims: a line whose raw data is not what the project says gets no positions.
        const int traces = CheckedLineTraces(line);
        const int files = block->GetFileCount(line, kAllGrids, eAllLines, 1);
        // The line's trace that is the first of each recording: a recording's GPS file numbers
        // its own traces from 1.
        int firstTrace = 1;
        for (int file = 0; file < files; ++file) {
            CQsfDataBlockInterface::SFileInfo data;
            if (!block->GetFileInfo(&data, file, line, eAllLines, kAllGrids, 1))
                continue;
            const int recordingStart = firstTrace;
            // Counts the project claims are added only once the raw data has borne them out.
            if (CQsfDataBlockInterface_V110::IsGPRData(data.type) && traces > 0)
                firstTrace += data.traces;
            steps.push_back({SGPSImportStep::eAddLine, lineInfo.grid, lineInfo.line, traces, data.name});
            if (files < 2) {
                if (gps.mode != kImportCheckPending || gpsFileFound)
                    continue;
                if (!projectFolder)
                    projectFolder.emplace(ProjectFolder(m_projectPath) + "/");
                gpsFileFound = HasSiblingGPSFile(*projectFolder, m_projectPath, data.name);
                continue;
            }
            if (!CQsfDataBlockInterface_V110::IsGPRData(data.type) || traces == 0)
                continue;
            for (int other = 0; other < files; ++other) {
                CQsfDataBlockInterface::SFileInfo companion;
                if (!block->GetFileInfo(&companion, other, line, eAllLines, kAllGrids, 1) ||
                    CQsfDataBlockInterface_V110::IsGPRData(companion.type))
                    continue;
                if (KindHas(companion.type, "GPS")) {
                    const CString path = SiblingFile(m_projectPath, data.name, "GPS");
                    steps.push_back({SGPSImportStep::eGPS, lineInfo.grid, lineInfo.line, traces, path});
                    requests.push_back({path.GetString(), traces, recordingStart});
                } else if (KindHas(companion.type, "CTP")) {
                    steps.push_back({SGPSImportStep::eCTP, lineInfo.grid, lineInfo.line, traces,
                                     SiblingFile(m_projectPath, data.name, "CTP")});
                }
            }
        }
    }
    const std::vector<CGPSFileRead> reads = CGPSFileRead::ReadAll(requests, m_GPSInfo.GetConversionModel());
    CGPSDataSample reader;
    CMalformedGPSReport malformed(ProjectFolder(m_projectPath) + "/");
    size_t nextRead = 0;
    for (const SGPSImportStep& step : steps) {
        switch (step.kind) {
        case SGPSImportStep::eAddLine:
            reader.AddLine(&m_GPSInfo, step.grid, step.line, step.traces, step.name);
            break;
        case SGPSImportStep::eGPS: {
            // Fixes that could not be read are told once the opening is done; too few fixes are
            // left to the GPS advice.
            KTQ::CStr problems("");
            reader.ImportGPSRead(&m_GPSInfo, reads[nextRead++], step.name, step.grid, step.line, step.traces,
                                 problems);
            malformed.Add(CString(std::string(problems).c_str()));
            break;
        }
        case SGPSImportStep::eCTP:
            reader.ImportPositionFile(&m_GPSInfo, step.name, step.grid, step.line, step.traces);
            break;
        }
    }
    m_malformedGPS = malformed.Text();
    // Nothing to import: no advice follows.
    if (gps.mode == kImportCheckPending && !gpsFileFound && !m_GPSInfo.HasGPSData())
        gps.mode = 0;
}
