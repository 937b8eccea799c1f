#pragma once
// A project opened as the program opens it: the project file, its first grid's processed lines
// and the slice builder, with the document's processing defaults unless the caller sets others.

#include "karvel/data/CQsfGprDataFiles.h"
#include "karvel/data/ProcessedLineMng.h"
#include "karvel/data/Slice.h"
#include "karvel/doc/KVLDoc.h"

#include <memory>
#include <string>

struct SurveySettings {
    double velocity = 0.1;  // m/ns
    double cell = 0.1;      // m, slice resolution
    double thickness = 0.1; // m
    double maxDepth = 0.0;  // m; 0: the depth that every line reaches
    double limit = 0.0;     // m; 0: 1.5 times the average line separation
    int xySlice = 2;        // 0 X lines, 1 Y lines, 2 both
    std::string colourMap = "jet.cmp";
    std::string crossSectionColourMap = "bone.cmp";
};

class SurveyProject {
public:
    SurveyProject() = default;
    SurveyProject(const SurveyProject&) = delete;
    SurveyProject& operator=(const SurveyProject&) = delete;
    ~SurveyProject();

    // False with the reason in `error`.
    bool Open(const std::string& projectPath, const SurveySettings& settings, std::string& error);

    CProcessedLineMng& Lines() { return *m_doc.GetLineManager(); }
    CSlice& Slice() { return *m_slice; }
    CQsfGprDataFiles& Files() { return m_files; }
    const SKVLSettings& Settings() const;

private:
    void ApplySettings(const SurveySettings& settings);
    // The map loaded as the views load it; false with the program's message.
    static bool ColourMapLoads(const std::string& name, std::string& error);
    bool ReadRawData(std::string& error);

    CKVLDoc m_doc;
    CQsfGprDataFiles m_files;
    std::unique_ptr<CSlice> m_slice;
};
