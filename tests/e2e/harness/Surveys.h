#pragma once
// The projects the end-to-end tests open, each in a folder of the test's own: the demo survey,
// a survey written by survey-gen, and the real field lines made into a project by the project
// editor.

#include <filesystem>
#include <string>
#include <vector>

// The demo survey made afresh in `folder`/demo, as the build makes its own (which a user may
// have opened since, and so changed); the project file's path ("" when the generator failed).
std::string MakeDemoSurvey(const std::filesystem::path& folder);
// survey-gen --out <folder> --name <name> plus the options given; the project file's path
// ("" when the generator failed).
std::string GenerateSurvey(const std::filesystem::path& folder, const std::string& name,
                           const std::vector<std::string>& options = {});
// The project editor's GPS import check (--check-gps) on the project: each line's GPS file with
// fixes is registered and the program's GPS mode switched on; false when the editor refused.
bool CheckGpsImport(const std::string& project);
// The isola field lines (linked, never copied) and a project "field.qsf" made from them by the
// project editor's --create; the project file's path ("" when the editor refused).
std::string MakeFieldProject(const std::filesystem::path& folder);

// Raw recordings of a 100 MHz grid in `folder` as a recorder leaves them (no project file): 6 X
// and 6 Y lines 2 m apart, 425 samples 0.8 ns apart with time zero at sample 63 (61 in XLINE02);
// the trace headers give a wrong time window (800 ns), the .HD file beside each line the right
// one (340 ns) with the step, frequency, separation and date. Then the project "zigzag.qsf" made
// by the project editor from one --create naming only the line patterns, the spacing, every
// second line reversed and the time zeros; its path ("" when the generator or the editor failed).
std::string MakeZigZagProjectFromHeaderFiles(const std::filesystem::path& folder);

std::string ReadBytes(const std::filesystem::path& file);
// A project file's text without the program's own settings block (which declining the GPS
// advice writes), for comparing the survey it describes.
std::string WithoutProgramBlock(std::string text);
