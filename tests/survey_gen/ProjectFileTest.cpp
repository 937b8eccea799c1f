/*
 * Checks the project file written with a survey, first for well-formed XML and then for agreement
 * with the generated options and the data files in the same folder. The record test collects the
 * settings by id, then walks the grid's lines and their file entries, following each reference
 * back to a setting and a file on disk. Counts gathered per line are compared once its entries are
 * done.
 */
#include "SurveyFolder.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <fstream>
#include <map>

namespace {

TEST(ProjectFile, XmllintAcceptsTheWrittenFileAndTheDocumentedExample) {
    const SurveyFolder survey(SurveyFolder::smallOptions());
    std::string output;
    // xmllint reports on standard error, and the redirection brings those messages into output for
    // the failure text.
    EXPECT_EQ(runCommand("xmllint --noout '" + survey.summary().projectPath + "' 2>&1", output), 0) << output;

    const std::string readme = readText(std::filesystem::path(KARVEL_SOURCE_DIR) / "platform/qsf3/README.md");
    // The example is the first fenced XML block of the README. The fence and its newline take
    // seven characters, which is the offset added to begin below.
    const auto begin = readme.find("```xml\n");
    ASSERT_NE(begin, std::string::npos);
    const auto end = readme.find("```", begin + 7);
    const auto example = survey.path("example.qsf");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // xmllint opens it.
    std::ofstream(example) << readme.substr(begin + 7, end - begin - 7);
    EXPECT_EQ(runCommand("xmllint --noout '" + example.string() + "' 2>&1", output), 0) << output;
}

// Every record the program reads is there and agrees with the files on disk.
TEST(ProjectFile, RecordsMatchTheFilesBesideIt) {
    auto options = SurveyFolder::smallOptions();
    options.gps = true;
    options.positions = true;
    const SurveyFolder survey(options);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(survey.summary().projectPath.c_str()));
    const pugi::xml_node root = doc.child("QsfProject");
    EXPECT_STREQ(root.child("SiteDefinition").child("Job").attribute("date").value(), "2024-05-17");
    const pugi::xml_node data = root.child("Data");
    EXPECT_STREQ(data.child("CreatedBy").attribute("date").value(), "2024-05-17T10:00:00");

    std::map<std::string, double> timeZero;
    for (const pugi::xml_node s : data.children("Settings"))
        timeZero[s.attribute("id").value()] = s.attribute("timeZeroSample").as_double();
    // One setting carries the usual time zero and the other the differing one.
    ASSERT_EQ(timeZero.size(), 2u);

    const pugi::xml_node grid = data.child("Grid");
    EXPECT_EQ(grid.child("Rotation").attribute("x").as_double(), 1.0);
    int index = 0;
    for (const pugi::xml_node line : grid.children("Line")) {
        const std::string name = line.attribute("name").value();
        // Indices run from 0 without gaps across the X and Y lines together.
        EXPECT_EQ(line.attribute("index").as_int(), index++);
        EXPECT_EQ(line.attribute("type").value(), std::string(1, name[0]));
        int gprTraces = 0;
        std::map<std::string, int> kinds;
        for (const pugi::xml_node file : line.children("File")) {
            const std::string type = file.attribute("type").value();
            const std::string settings = file.attribute("settings").value();
            ++kinds[type];
            // Must come before the lookup below, because operator[] would insert a missing id with
            // a value of 0.
            ASSERT_TRUE(timeZero.count(settings)) << name;
            EXPECT_EQ(timeZero[settings], name == "YLINE01" ? options.otherTimeZero : options.timeZero);
            EXPECT_EQ(file.attribute("format").as_int(), 2);
            const int traces = file.attribute("traces").as_int();
            // GPR entries refer to DT1 files. For the other kinds the type itself is the file
            // extension.
            const auto path = survey.path(std::string(file.attribute("name").value()) + "." +
                                          (type == "GPR" ? "DT1" : type));
            ASSERT_TRUE(std::filesystem::exists(path)) << path;
            if (type != "GPR") {
                // One GPS and one position entry per line for all its traces: the GPS entry named
                // after the line's first recording, the position file after the line.
                EXPECT_EQ(file.attribute("name").value(),
                          type == "GPS" && name == options.splitLine ? name + "_A" : name);
                EXPECT_EQ(traces, options.traces) << name;
                continue;
            }
            gprTraces += traces;
            // A trace takes a 128-byte header and two bytes per sample. With 128 samples that is
            // 384 bytes, so 41 traces need 15744.
            EXPECT_EQ(std::filesystem::file_size(path),
                      traces * (128u + 2u * file.attribute("samples").as_uint()));
            const auto positions = file.children("Position");
            EXPECT_EQ(std::distance(positions.begin(), positions.end()), 2);
            EXPECT_EQ(file.child("Fiducial").attribute("text").empty(), false);
        }
        EXPECT_EQ(gprTraces, options.traces) << name;
        // A kind that never occurred reads as 0 here and fails the comparison.
        EXPECT_EQ(kinds["GPR"], name == options.splitLine ? 2 : 1) << name;
        EXPECT_EQ(kinds["GPS"], 1) << name;
        EXPECT_EQ(kinds["CTP"], 1) << name;
    }
    EXPECT_EQ(index, options.xLines + options.yLines);

    // The reversed line's records run from the far end back to 0.
    const pugi::xml_node reversed = grid.find_child_by_attribute("Line", "name", "XLINE01");
    // The first Position is the start of the recording and the second its end, so a reversed line
    // goes from 40 x 0.125 = 5 down to 0.
    const pugi::xml_node first = reversed.child("File").child("Position");
    EXPECT_EQ(first.attribute("x").as_double(), (options.traces - 1) * options.step);
    EXPECT_EQ(first.next_sibling("Position").attribute("x").as_double(), 0.0);
}

} // namespace
