/*
 * Checks where the editor takes its recording values from when .HD files are present, absent,
 * faulty or at odds with each other. The first test is a table: each row holds the header texts of
 * two lines and extra options, and the loop builds a folder from them, runs one --create through
 * CreatesAsExpected and compares the saved grid. The order the rows expect is the command line
 * first, then the .HD file, then the trace header. The second test puts things that are not
 * regular files in the headers' places and goes by the exit code and the printed text.
 */
#include "EditorRun.h"

#include "platform/qsf_edit/ProjectDocument.h"
#include "platform/qsf_edit/ProjectEditor.h"

#include "common/FieldData.h"
#include "common/TempHome.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

namespace {

namespace fs = std::filesystem;

// A .HD header as recorders write it: free text first, then KEY = value lines.
std::string Header(const std::string& window, const std::string& frequency, const std::string& date,
                   const std::string& samples = "1000") {
    // The date stands on a line of its own without a key, so it has to be recognised by its form.
    // The fixed values agree with each other: 1246 traces are 1245 steps of 0.25 m, which ends at
    // 311.25 m.
    return "1234\r\nData Collected with the field unit\r\n" + date + "\r\nNUMBER OF TRACES   = 1246\r\n" +
           "NUMBER OF PTS/TRC  = " + samples +
           "\r\nTIMEZERO AT POINT  = 76\r\nTOTAL TIME WINDOW  = " + window +
           "\r\nSTARTING POSITION  = 0\r\nFINAL POSITION     = 311.25\r\nSTEP SIZE USED     = 0.25\r\n" +
           "POSITION UNITS     = m\r\nNOMINAL FREQUENCY  = " + frequency +
           "\r\nANTENNA SEPARATION = 1.00\r\nPULSER VOLTAGE (V) = 400\r\n";
}

// One row of the table. When `created` is false the run must be refused, and then the interval,
// frequency and date are not looked at.
struct HeaderCase {
    const char* name;
    // .HD text of XLINEA0 and XLINEA2; nullopt: no .HD file.
    std::optional<std::string> first;
    // The second line has its own text so that a row can make the two lines disagree or leave one
    // without a header.
    std::optional<std::string> second;
    std::vector<std::string> options; // besides the lines and their spacing
    bool created;
    // The time window over the samples per trace, or the interval given by the user.
    double interval; // ns
    double frequency;
    const char* date; // nullptr: the files' times
    // Each text must appear somewhere in the output; their order is not checked.
    std::vector<std::string> said;
};

// Copies of two real field lines (1000 samples; the trace headers give 400 ns) with .HD files
// beside them or not, made into a project by one --create.
TEST(EditorHeaderFiles, ValuesComeFromTheHeaderFilesTheTraceHeadersOrTheUser) {
    // The three values the trace headers do not supply. A row without .HD files has to give them
    // all, or the editor asks for them and makes nothing.
    const std::string given[] = {"--frequency", "100", "--separation", "1", "--trace-step", "0.25"};
    const std::vector<std::string> all(std::begin(given), std::end(given));
    // Expected intervals follow from the window in force over 1000 samples: 400 ns give 0.4, 500
    // give 0.5 and a --time-window of 420 gives 0.42. In the row with the wrong count of 999 the
    // result must still be 400 / 1000, which shows that the trace header's count is used for the
    // division as well.
    const HeaderCase cases[] = {
        {"absent: the trace headers and the user",
         std::nullopt,
         std::nullopt,
         all,
         true,
         0.4,
         100.0,
         nullptr,
         {"No .HD file beside XLINEA0, XLINEA2", "sampling interval   0.4 ns          (trace headers)",
          "frequency           100 MHz         (command line)", "(.DT1 file times)"}},
        {"present: every value from the .HD files",
         Header("500", "100", "2019-07-14"),
         Header("500", "100", "2019-07-14"),
         {},
         true,
         0.5,
         100.0,
         "2019-07-14",
         {"sampling interval   0.5 ns          (.HD files)",
          "trace step          0.25 m          (.HD files)",
          "antenna separation  1 m             (.HD files)",
          "date                2019-07-14      (.HD files)",
          "The .HD time window differs from the trace header's in XLINEA0 (500 ns against 400 ns), XLINEA2"}},
        {"present with a day-first date and the window the headers give",
         Header("400", "100", "Date: 14/07/2019"),
         Header("400", "100", "14/07/2019"),
         {},
         true,
         0.4,
         100.0,
         "2019-07-14",
         {"(.HD files)"}},
        {"overridden: the user wins over both",
         Header("500", "100", "2019-07-14"),
         Header("500", "100", "2019-07-14"),
         {"--time-window", "420", "--frequency", "200", "--date", "2020-01-02"},
         true,
         0.42,
         200.0,
         "2020-01-02",
         {"sampling interval   0.42 ns         (command line)",
          "The .HD files give the antenna frequency 100; 200",
          "date                2020-01-02      (command line)"}},
        {"overridden by the sampling interval",
         Header("500", "100", "2019-07-14"),
         Header("500", "100", "2019-07-14"),
         {"--sampling-interval", "0.8"},
         true,
         0.8,
         100.0,
         "2019-07-14",
         {"sampling interval   0.8 ns          (command line)"}},
        {"contradicting the .DT1 size: the trace header's count is taken",
         Header("400", "100", "2019-07-14", "999"),
         Header("400", "100", "2019-07-14"),
         {},
         true,
         0.4,
         100.0,
         "2019-07-14",
         {"The .HD file of XLINEA0 gives 999 samples per trace, but",
          "does not hold whole traces of 999 samples: "
          "the trace header's 1000 is taken."}},
        {"contradicting each other: refused, naming the lines",
         Header("400", "100", "2019-07-14"),
         Header("400", "200", "2019-07-14"),
         {},
         false,
         0.0,
         0.0,
         nullptr,
         {"Give the antenna frequency (--frequency): the lines disagree: 100 MHz in XLINEA0; 200 MHz in "
          "XLINEA2."}},
        {"windows contradicting each other: refused, naming the lines",
         Header("400", "100", "2019-07-14"),
         Header("300", "100", "2019-07-14"),
         {},
         false,
         0.0,
         0.0,
         nullptr,
         {"Give the time window (--time-window) or the sampling interval (--sampling-interval): the lines "
          "disagree: 400 ns in XLINEA0; 300 ns in XLINEA2."}},
        {"present for one line only: the missing value is asked for",
         Header("400", "100", "2019-07-14"),
         std::nullopt,
         {},
         false,
         0.0,
         0.0,
         nullptr,
         {"No .HD file beside XLINEA2",
          "Give the antenna frequency (--frequency), the antenna separation (--separation) and the trace "
          "step (--trace-step): not in the recordings of XLINEA2."}},
        {"values that are no numbers are named and left out",
         std::string("NOMINAL FREQUENCY = high\nTOTAL TIME WINDOW = -5\n"),
         std::string("NOMINAL FREQUENCY = 100 MHz\n"),
         {"--frequency", "100", "--separation", "1", "--trace-step", "0.25"},
         true,
         0.4,
         100.0,
         nullptr,
         {"XLINEA0.HD: \"NOMINAL FREQUENCY = high\" is not a usable value", "\"TOTAL TIME WINDOW = -5\""}},
    };
    // Each row gets a new home and folder, so no project, header or stored setting carries over
    // from the row before.
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TempHome home;
        const TempFolder folder;
        const fs::path data = folder.dir() / "lines";
        fs::create_directory(data);
        // XLINEA1 is not copied, so the pattern "XLINEA*" below matches exactly these two lines.
        for (const auto& [line, header] : {std::pair{"XLINEA0", c.first}, std::pair{"XLINEA2", c.second}}) {
            // The recordings are copied, not linked as a folder, so that headers can be written
            // beside them without touching the field data.
            fs::copy_file(FieldDataPath("isola") / (std::string(line) + ".DT1"),
                          data / (std::string(line) + ".DT1"));
            // Without a text no file is written at all, which is a different case from an empty
            // header.
            if (header)
                folder.Write("lines/" + std::string(line) + ".HD", *header);
        }
        const std::string project = (folder.dir() / "lines.qsf").string();
        std::vector<std::string> args = {"--create",  data.string(), "--out",       project,
                                         "--x-lines", "XLINEA*",     "--x-spacing", "2"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        QsfEdit::ProjectDocument saved;
        // A refused row ends here, as does one whose project could not be loaded; the values below
        // exist only in a loaded project. The failure is already recorded and the remaining rows
        // still run.
        if (!CreatesAsExpected(args, project, c.created, c.said, saved))
            continue;
        const QsfEdit::SGridParameters p = QsfEdit::ProjectEditor::Parameters(saved, 0);
        EXPECT_DOUBLE_EQ(*p.samplingIntervalNs, c.interval);
        EXPECT_DOUBLE_EQ(*p.frequencyMHz, c.frequency);
        // Step and separation are the same in all rows that make a project, whether they come from
        // the headers or the options, so they are not part of the table.
        EXPECT_DOUBLE_EQ(*p.traceStep, 0.25);
        EXPECT_DOUBLE_EQ(*p.separation, 1.0);
        // Holds for the row whose header claims 999 samples too.
        for (const QsfEdit::SLineRow& row : QsfEdit::ProjectEditor::Lines(saved, 0))
            EXPECT_EQ(row.samples, 1000) << row.name;
        // Without a date from a header or the user, the date comes from the file times and changes
        // with the day of the run. Only its length is checked: yyyy-mm-dd has 10 characters.
        if (c.date)
            EXPECT_EQ(saved.SurveyDate(), c.date);
        else
            EXPECT_EQ(saved.SurveyDate().size(), 10u);
    }
}

// A header that is a pipe, a folder or missing does not stop the editor: it falls back to the
// trace headers and says so.
TEST(EditorHeaderFiles, AnUnreadableHeaderFallsBackAndSaysSo) {
    // Both recordings are intact, so what goes wrong can only come from the headers.
    const TempHome home;
    const TempFolder folder;
    fs::copy_file(FieldDataPath("isola") / "XLINEA0.DT1", folder.dir() / "XLINEA0.DT1");
    fs::copy_file(FieldDataPath("isola") / "XLINEA2.DT1", folder.dir() / "XLINEA2.DT1");
    // Opening a pipe for reading waits until someone writes to it, and nobody does here. An editor
    // that opened it without looking at its type would hang, and this test with it.
    ASSERT_EQ(mkfifo((folder.dir() / "XLINEA0.HD").c_str(), 0644), 0);
    // A folder can carry the header's name as well. The ending is in lower case, and the message
    // must give the name as it stands on disk.
    fs::create_directory(folder.dir() / "XLINEA2.hd");
    const EditorRun run =
        RunEditorProgram({"--create", folder.dir().string(), "--x-lines", "XLINEA*", "--x-spacing", "2",
                          "--frequency", "100", "--separation", "1", "--trace-step", "0.25"});
    // Not fatal, so that the texts are still compared and the output is printed if the run fails.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The messages name each line on its own. The 0.4 ns are the trace headers' 400 ns over 1000
    // samples, so the fallback is used and not just announced.
    for (const char* said :
         {"XLINEA0.HD is not a regular file: the values of XLINEA0 come from its trace headers",
          "XLINEA2.hd is not a regular file: the values of XLINEA2 come from its trace headers",
          "sampling interval   0.4 ns          (trace headers)"})
        EXPECT_NE(run.output.find(said), std::string::npos) << said << "\n" << run.output;
}

} // namespace
