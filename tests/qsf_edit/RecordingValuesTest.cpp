/*
 * Runs the editor program on small generated recordings and checks what it prints, its exit code
 * and the values in the project it saves. The table-driven test builds .HD and .GPS texts with the
 * helpers at the top, writes the same pair beside two .DT1 lines, creates a project and compares
 * its date, trace step, separation and sampling interval with the row. The other two tests run
 * --list on input that has to be refused and look for one exact message. Each run works in
 * temporary folders of its own.
 */
#include "EditorRun.h"

#include "common/NmeaChecksum.h"

#include "platform/qsf_edit/ProjectDocument.h"
#include "platform/qsf_edit/ProjectEditor.h"

#include "common/TempHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>

namespace {

namespace fs = std::filesystem;

// The header of a line: a date line, then KEY = value lines; empty values are left out.
std::string Header(const std::string& date, const std::string& unit = "", const std::string& step = "0.25",
                   const std::string& separation = "1", const std::string& window = "340") {
    // The 12 traces and 425 samples are the numbers that the tests pass to WriteDt1, so the header
    // describes the recordings it lies beside. Change them together.
    std::string text =
        "1234\r\nData Collected with the field unit\r\n" + date +
        "\r\nNUMBER OF TRACES   = 12\r\nNUMBER OF PTS/TRC  = 425\r\nTIMEZERO AT POINT  = 61\r\n";
    // The default window of 340 ns over 425 samples gives 0.8 ns a sample, the interval that a
    // RecordingCase expects unless told otherwise.
    const std::pair<const char*, std::string> keys[] = {{"TOTAL TIME WINDOW", window},
                                                        {"STEP SIZE USED", step},
                                                        {"POSITION UNITS", unit},
                                                        {"NOMINAL FREQUENCY", "100"},
                                                        {"ANTENNA SEPARATION", separation}};
    for (const auto& [key, value] : keys) {
        // An empty value drops the whole line, not just its text. The date rows use this to have
        // no POSITION UNITS at all, and still expect the step 0.25 and the separation 1 to be
        // taken as metres.
        if (!value.empty())
            text += std::string(key) + " = " + value + "\r\n";
    }
    return text;
}

// An NMEA sentence with its checksum.
std::string Sentence(const std::string& data) {
    // The checksum is worked out from the data, so a sentence can be edited here without computing
    // a new one by hand.
    return WithNmeaChecksum(data) + "\r\n";
}

// A GPS file whose receiver dates its sentences 6 October 2011 (ZDA or RMC).
std::string GpsFile(bool zda) {
    // The GGA sentence carries a time of day but no date, so the date can come only from the
    // sentence before it. ZDA writes it as the fields 06,10,2011 and RMC as 061011, both day
    // first, which makes 2011-10-06.
    return "Trace #1 at position 0.00\r\n" +
           (zda ? Sentence("GPZDA,120211.01,06,10,2011,00,00")
                : Sentence("GPRMC,120211.00,A,4624.985533,N,00944.142788,E,000.1,38.8,061011,0.7,W,A")) +
           Sentence("GPGGA,120211.00,4624.985542,N,00944.142836,E,1,07,1.4,1800.14,M,48.00,M,,");
}

// One row of the table. An absent header or gps means that the file is not written for either
// line. The strings in said are pieces of the expected output; the fields after it are compared
// only when a project was saved, so a row with created set has to give a date.
struct RecordingCase {
    const char* name;
    std::optional<std::string> header; // of both lines
    std::optional<std::string> gps;    // of both lines
    std::vector<std::string> options;
    bool created;
    std::vector<std::string> said;
    const char* date = nullptr;
    // Step and separation are in the project's unit: metres by default, but feet in the row that
    // passes --unit ft, which expects 0.82 and 3.28.
    double step = 0.25; // m
    double separation = 1.0;
    // No row overrides this. The trace headers also give 340 ns, so 340 / 425 = 0.8 holds even
    // where the .HD window is rejected.
    double interval = 0.8; // ns
};

// Two small lines of 425 samples whose trace headers give 340 ns, with .HD and .GPS files beside
// them or not, made into a project by one --create.
TEST(EditorRecordingValues, DatesUnitsAndAbsurdValuesOfTheHeaderFiles) {
    // A slashed date is read month first, so 10/06/2011 is 6 October, unless the first number
    // exceeds 12, as in 25/06/2011. The command line wins over the NMEA dates, and these over the
    // .HD date. Feet are converted by 0.3048: 0.82 ft is 0.249936 m and 3.28 ft is 0.999744 m. An
    // out-of-range value is dropped: a window can still come from the trace headers, so the
    // project is made, but a step or separation has no second source here and is asked for.
    const RecordingCase cases[] = {
        {"slashed date, month first",
         Header("10/06/2011"),
         std::nullopt,
         {},
         true,
         {"date                2011-10-06      (.HD files)"},
         "2011-10-06"},
        {"slashed date whose first number is no month: day first",
         Header("25/06/2011"),
         std::nullopt,
         {},
         true,
         {"date                2011-06-25      (.HD files)"},
         "2011-06-25"},
        {"date year first",
         Header("2011-06-10"),
         std::nullopt,
         {},
         true,
         {"date                2011-06-10      (.HD files)"},
         "2011-06-10"},
        {"slashed date agreeing with the ZDA dates",
         Header("10/06/2011"),
         GpsFile(true),
         {},
         true,
         {"date                2011-10-06      (NMEA dates of the .GPS files)"},
         "2011-10-06"},
        {"date year first disagreeing with the RMC dates",
         Header("2011-06-10"),
         GpsFile(false),
         {},
         true,
         {"The .HD date of L1, L2, 2011-06-10, disagrees with the NMEA date of the .GPS files, 2011-10-06: "
          "the .GPS date is taken.",
          "date                2011-10-06      (NMEA dates of the .GPS files)"},
         "2011-10-06"},
        {"day-first date disagreeing with the ZDA dates",
         Header("25/06/2011"),
         GpsFile(true),
         {},
         true,
         {"2011-06-25, disagrees with the NMEA date of the .GPS files, 2011-10-06"},
         "2011-10-06"},
        {"the NMEA dates without .HD files",
         std::nullopt,
         GpsFile(false),
         {"--frequency", "100", "--separation", "1", "--trace-step", "0.25"},
         true,
         {"date                2011-10-06      (NMEA dates of the .GPS files)"},
         "2011-10-06"},
        {"the user's date wins over the NMEA dates",
         Header("10/06/2011"),
         GpsFile(true),
         {"--date", "2012-01-02"},
         true,
         {"date                2012-01-02      (command line)"},
         "2012-01-02"},
        {"lengths in metres",
         Header("2011-06-10", "m"),
         std::nullopt,
         {},
         true,
         {"trace step          0.25 m          (.HD files)"},
         "2011-06-10"},
        {"lengths in feet",
         Header("2011-06-10", "ft", "0.82", "3.28"),
         std::nullopt,
         {},
         true,
         {"trace step          0.249936 m      (.HD files)",
          "antenna separation  0.999744 m      (.HD files)"},
         "2011-06-10",
         0.249936,
         0.999744},
        {"lengths in feet for a project in feet",
         Header("2011-06-10", "feet", "0.82", "3.28"),
         std::nullopt,
         {"--unit", "ft"},
         true,
         {"trace step          0.82 ft         (.HD files)"},
         "2011-06-10",
         0.82,
         3.28},
        {"lengths in centimetres",
         Header("2011-06-10", "cm", "25", "100"),
         std::nullopt,
         {},
         true,
         {"trace step          0.25 m          (.HD files)"},
         "2011-06-10"},
        {"lengths in an unknown unit are asked for",
         Header("2011-06-10", "furlong"),
         std::nullopt,
         {},
         false,
         {"The .HD files of L1, L2 give POSITION UNITS = \"furlong\", no unit of length",
          "Give the antenna separation (--separation) and the trace step (--trace-step): not in the "
          "recordings of L1, L2."}},
        {"lengths in an unknown unit given by the user",
         Header("2011-06-10", "furlong"),
         std::nullopt,
         {"--separation", "1", "--trace-step", "0.25"},
         true,
         {"POSITION UNITS = \"furlong\""},
         "2011-06-10"},
        {"a step too small to be one",
         Header("2011-06-10", "m", "1e-300"),
         std::nullopt,
         {},
         false,
         {"L1.HD: STEP SIZE USED gives 1e-300 m, outside the range the program takes (0.001 to 1000 m); it "
          "is "
          "left out.",
          "Give the trace step (--trace-step): not in the recordings of L1, L2."}},
        {"a huge window: the trace headers' is taken",
         Header("2011-06-10", "m", "0.25", "1", "1e308"),
         std::nullopt,
         {},
         true,
         {"TOTAL TIME WINDOW gives 1e+308 ns, outside the range the program takes (0.01 to 1e+07 ns)",
          "sampling interval   0.8 ns          (trace headers)"},
         "2011-06-10"},
        {"a tiny window: the trace headers' is taken",
         Header("2011-06-10", "m", "0.25", "1", "1e-300"),
         std::nullopt,
         {},
         true,
         {"TOTAL TIME WINDOW gives 1e-300 ns", "(trace headers)"},
         "2011-06-10"},
        {"a huge separation",
         Header("2011-06-10", "m", "0.25", "1e30"),
         std::nullopt,
         {},
         false,
         {"ANTENNA SEPARATION gives 1e+30 m", "Give the antenna separation (--separation)"}},
    };
    for (const RecordingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each row, so that no .HD, .GPS or project file of an earlier row can be picked
        // up.
        const TempHome home;
        const TempFolder folder;
        // The recordings get a subfolder, which keeps the project file out of the folder that the
        // editor reads.
        const fs::path data = folder.dir() / "lines";
        fs::create_directory(data);
        for (const char* line : {"L1", "L2"}) {
            WriteDt1(data / (std::string(line) + ".DT1"), 12, 425, 340.0);
            // Binary mode keeps the "\r\n" endings as they are. The unnamed stream is closed at
            // the end of the statement, so the file is complete before the editor starts.
            if (c.header)
                std::ofstream(data / (std::string(line) + ".HD"), std::ios::binary) << *c.header;
            if (c.gps)
                std::ofstream(data / (std::string(line) + ".GPS"), std::ios::binary) << *c.gps;
        }
        const std::string project = (folder.dir() / "lines.qsf").string();
        // The rows with a .GPS file expect its NMEA date although --no-gps is passed here: the
        // option must not stop the dates from being read.
        std::vector<std::string> args = {"--create", data.string(), "--out", project,   "--x-lines",
                                         "L*",       "--x-spacing", "2",     "--no-gps"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        QsfEdit::ProjectDocument saved;
        // The helper does the checks on the run itself; saved may be read only after it has
        // returned true.
        if (!CreatesAsExpected(args, project, c.created, c.said, saved))
            continue;
        const QsfEdit::SGridParameters p = QsfEdit::ProjectEditor::Parameters(saved, 0);
        EXPECT_DOUBLE_EQ(*p.samplingIntervalNs, c.interval);
        // The tolerance allows for rounding in the conversion from feet or centimetres.
        EXPECT_NEAR(*p.traceStep, c.step, 1e-9);
        EXPECT_NEAR(*p.separation, c.separation, 1e-9);
        EXPECT_EQ(saved.SurveyDate(), c.date);
    }
}

// A folder of recordings without .HD files: every value they cannot give is asked for at once.
TEST(EditorRecordingValues, EveryMissingValueIsNamedWithItsOptionInOneMessage) {
    const TempHome home;
    const TempFolder folder;
    for (const char* line : {"L1", "L2"})
        WriteDt1(folder.dir() / (std::string(line) + ".DT1"), 12, 425, 340.0);
    // The recordings supply the time window through their trace headers, so the message must not
    // ask for it, only for the three values below.
    const EditorRun run =
        RunEditorProgram({"--list", folder.dir().string(), "--x-lines", "L*", "--x-spacing", "2"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The sentence is searched for as one piece, so asking for the values in separate messages
    // would fail.
    EXPECT_NE(
        run.output.find("Give the antenna frequency (--frequency), the antenna separation (--separation) "
                        "and the trace step (--trace-step): not in the recordings of L1, L2."),
        std::string::npos)
        << run.output;
}

// A line named in two rows of a time-zero file: which row was meant cannot be told.
TEST(EditorRecordingValues, ALineNamedTwiceInATimeZeroFileIsRefusedNamingBothRows) {
    const TempHome home;
    const TempFolder folder;
    for (const char* line : {"L1", "L2"})
        WriteDt1(folder.dir() / (std::string(line) + ".DT1"), 12, 425, 340.0);
    // Line names are compared without regard to case, so l1 repeats L1. The comment counts as row
    // 1, which puts the two entries in rows 2 and 4.
    folder.Write("zeros.txt", "# picked by hand\nL1 60\nL2 61\nl1 62\n");
    // Frequency, separation and trace step are all given, which leaves the time-zero file as the
    // reason for the refusal.
    const EditorRun run =
        RunEditorProgram({"--list", folder.dir().string(), "--x-lines", "L*", "--x-spacing", "2",
                          "--frequency", "100", "--separation", "1", "--trace-step", "0.25",
                          "--time-zero-file", (folder.dir() / "zeros.txt").string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("zeros.txt names the line l1 twice: row 2 (\"L1 60\") and row 4 (\"l1 62\")."),
              std::string::npos)
        << run.output;
}

} // namespace
