/*
 * Builds survey projects and raw recordings for the tests by running a generator and a project
 * editor through RunTool, and reads or trims file text for comparison. The functions that make a
 * project turn a nonzero exit code into an empty path, so the returned string is also the success
 * flag. Each editor run gets its environment from EditorEnvironment. The zig-zag project uses
 * nearly all of it in a fixed order: GenerateSurvey writes the lines, their headers are rewritten,
 * and then the editor makes a project from the folder.
 */
#include "harness/Surveys.h"

#include "harness/Subprocess.h"

#include "common/FieldData.h"

#include <bit>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

std::string MakeDemoSurvey(const std::filesystem::path& folder) {
    const std::filesystem::path target = folder / "demo";
    std::vector<std::string> argv = {SURVEY_GEN_PROGRAM, "--out", target.string()};
    // The options are one text, split at white space: "--a 1" becomes two arguments. Quotes have
    // no meaning here, so a single option value cannot hold a space.
    std::istringstream options(KARVEL_DEMO_SURVEY_OPTIONS);
    for (std::string option; options >> option;)
        argv.push_back(option);
    if (RunTool(argv, {}, std::chrono::minutes(5)).exitCode != 0)
        return "";
    return (target / "demo.qsf").string();
}

std::string GenerateSurvey(const std::filesystem::path& folder, const std::string& name,
                           const std::vector<std::string>& options) {
    // The date is a constant, not taken from the clock. The caller's options come after these
    // fixed ones.
    std::vector<std::string> argv = {SURVEY_GEN_PROGRAM,   "--out", folder.string(), "--name", name, "--date",
                                     "2024-05-17T10:00:00"};
    argv.insert(argv.end(), options.begin(), options.end());
    if (RunTool(argv, {}, std::chrono::minutes(5)).exitCode != 0)
        return "";
    return (folder / (name + ".qsf")).string();
}

namespace {

// The editor records what it saved in its registry store: keep that out of the user's home.
Environment EditorEnvironment(const std::filesystem::path& folder) {
    // These entries replace the inherited variables of the same names in the child. The paths are
    // only named here, not created.
    const std::string home = (folder / "editor-home").string();
    return {{"HOME", home}, {"XDG_CONFIG_HOME", home + "/config"}, {"XDG_DATA_HOME", home + "/data"}};
}

} // namespace

bool CheckGpsImport(const std::string& project) {
    // The editor's home lies beside the project file. For a project from MakeFieldProject that is
    // the same editor-home its creation used, because field.qsf stands directly in the folder
    // given there.
    const std::filesystem::path folder = std::filesystem::path(project).parent_path();
    return RunTool({QSF_EDIT_PROGRAM, "--check-gps", project}, EditorEnvironment(folder)).exitCode == 0;
}

std::string MakeFieldProject(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    // The target is made absolute because a relative one would be resolved from the folder the
    // link stands in, not from the working directory. The call throws when folder/isola already
    // exists, so each project needs a fresh folder.
    std::filesystem::create_directory_symlink(std::filesystem::absolute(FieldDataPath("isola")),
                                              folder / "isola");
    const std::string project = (folder / "field.qsf").string();
    const Environment env = EditorEnvironment(folder);
    // No shell is involved, so the * in XLINEA* reaches the editor as it stands and is not
    // expanded to file names.
    const ToolResult result = RunTool({QSF_EDIT_PROGRAM,
                                       "--create",
                                       (folder / "isola").string(),
                                       "--out",
                                       project,
                                       "--x-lines",
                                       "XLINEA*",
                                       "--y-lines",
                                       "YLINEA0,YLINEA1",
                                       "--x-spacing",
                                       "20",
                                       "--y-spacing",
                                       "100",
                                       "--y-start",
                                       "100",
                                       "--reverse",
                                       "XLINEA1",
                                       "--trace-step",
                                       "0.25",
                                       "--separation",
                                       "1",
                                       "--frequency",
                                       "100",
                                       "--time-zero",
                                       "76",
                                       "--velocity",
                                       "0.1",
                                       "--no-gps"},
                                      env);
    return result.exitCode == 0 ? project : "";
}

namespace {

// Every trace header's time-window word (bytes 24-27, a little-endian float) set to `window`.
void SetHeaderWindow(const std::filesystem::path& dt1, int samples, float window) {
    // Opening for both reading and writing keeps the file's contents; a stream opened for writing
    // alone would empty it first.
    std::fstream file(dt1, std::ios::in | std::ios::out | std::ios::binary);
    // A record is a header of 128 bytes and two bytes for each sample. With 425 samples that is
    // 128 + 850 = 978 bytes, so the words written lie at 24, 1002, 1980 and so on. The sample
    // count must be the file's own, or the steps would land in the middle of the trace data.
    const auto record = static_cast<std::streamoff>(128 + 2 * samples);
    const auto bits = std::bit_cast<std::uint32_t>(window);
    char word[4];
    // Shifting takes the lowest byte first, whatever the byte order of the machine. 800.0f has the
    // bits 0x44480000 and is written as 00 00 48 44.
    for (int i = 0; i < 4; ++i)
        word[i] = static_cast<char>(bits >> (8 * i) & 0xFF);
    const auto size = static_cast<std::streamoff>(std::filesystem::file_size(dt1));
    for (std::streamoff at = 24; at < size; at += record) {
        file.seekp(at);
        file.write(word, 4);
    }
}

} // namespace

std::string MakeZigZagProjectFromHeaderFiles(const std::filesystem::path& folder) {
    // The recordings get a subfolder of their own, while the finished project and the editor's
    // home lie one level up, outside the folder the editor is told to read.
    const std::filesystem::path raw = folder / "lines";
    std::filesystem::create_directories(raw);
    // No noise: the views are found on the screen by their plain background.
    const std::vector<std::string> options = {"--samples",
                                              "425",
                                              "--interval",
                                              "0.8",
                                              "--time-zero",
                                              "63",
                                              "--time-zero-line",
                                              "XLINE02",
                                              "--other-time-zero",
                                              "61",
                                              "--frequency",
                                              "100",
                                              "--separation",
                                              "1",
                                              "--step",
                                              "0.25",
                                              "--traces",
                                              "41",
                                              "--velocity",
                                              "0.1",
                                              "--reversed",
                                              "none",
                                              "--split",
                                              "none",
                                              "--fiducials",
                                              "0",
                                              "--noise",
                                              "0",
                                              "--wow",
                                              "0"};
    const std::string generated = GenerateSurvey(raw, "generated", options);
    if (generated.empty())
        return "";
    // The generator's own project file must go before the editor runs, so that only the recordings
    // describe the survey.
    std::filesystem::remove(generated);
    for (const auto& entry : std::filesystem::directory_iterator(raw)) {
        // The loop writes .HD files into the folder it is walking through, and these may or may
        // not turn up in the iteration. Either way this test passes over them.
        if (entry.path().extension() != ".DT1")
            continue;
        // The 425 must agree with --samples above, since the record length is worked out from it.
        SetHeaderWindow(entry.path(), 425, 800.0f);
        // The figures follow from the options above: 425 samples of 0.8 ns make the window of 340,
        // and 41 traces 0.25 apart end at 40 * 0.25 = 10. A change to the options has to be
        // repeated here. The temporary stream is closed at the end of the statement, so the header
        // is on disk before the editor starts.
        std::ofstream(std::filesystem::path(entry.path()).replace_extension(".HD"), std::ios::binary)
            << "1234\r\nData collected by the field unit\r\n2019-07-14\r\nNUMBER OF TRACES   = 41\r\n"
               "NUMBER OF PTS/TRC  = 425\r\nTIMEZERO AT POINT  = 63\r\nTOTAL TIME WINDOW  = 340\r\n"
               "STARTING POSITION  = 0\r\nFINAL POSITION     = 10\r\nSTEP SIZE USED     = 0.25\r\n"
               "POSITION UNITS     = m\r\nNOMINAL FREQUENCY  = 100\r\nANTENNA SEPARATION = 1\r\n";
    }
    const std::string project = (folder / "zigzag.qsf").string();
    // The same header text, with time zero 63, is written for every line, so the differing 61 of
    // XLINE02 is told to the editor by --time-zero-line.
    const ToolResult result =
        RunTool({QSF_EDIT_PROGRAM, "--create", raw.string(), "--out", project, "--x-lines", "XLINE*",
                 "--y-lines", "YLINE*", "--x-spacing", "2", "--y-spacing", "2", "--reverse-every", "odd",
                 "--time-zero", "63", "--time-zero-line", "XLINE02=61"},
                EditorEnvironment(folder));
    return result.exitCode == 0 ? project : "";
}

// A file that cannot be opened gives an empty string, just like an empty file.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string WithoutProgramBlock(std::string text) {
    // A text without the block comes back unchanged, so both sides of a comparison can be passed
    // through here.
    const std::size_t from = text.find("<Karvel_Settings");
    if (from == std::string::npos)
        return text;
    const std::string end = "</Karvel_Settings>";
    const std::size_t to = text.find(end, from);
    // When the closing tag is missing, everything from the opening tag on is cut.
    std::size_t next = to == std::string::npos ? text.size() : to + end.size();
    // With the line it stood on.
    const std::size_t lineStart = text.find_last_not_of(" \t", from == 0 ? 0 : from - 1);
    // The cut starts after the last character before the tag that is no blank or tab, normally the
    // line end above, so the indentation goes too. In "a\n  <Karvel_Settings" the tag is at 4,
    // that character at 1 and the cut starts at 2.
    const std::size_t start = lineStart == std::string::npos ? 0 : lineStart + 1;
    // The line end after the closing tag goes with the block; otherwise an empty line would stay
    // behind and spoil the comparison.
    if (next < text.size() && text[next] == '\n')
        ++next;
    text.erase(start, next - start);
    return text;
}
