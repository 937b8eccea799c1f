/*
 * Checks which hand edits of the project file the loader must refuse and which it must take. Each
 * case is one text substitution on the fixture: Apply makes it, EditedFixture::Load writes the
 * result into a survey folder and LoadedProject reads it back. A refused edit must get through the
 * XML stage and then yield an error text and no data block; an accepted one must yield a block. A
 * new case is one more row in the matching table.
 */
#include "LoadedProject.h"
#include "SurveyFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <fstream>

namespace {

struct Edit {
    const char* what;
    const char* from; // every occurrence in the fixture
    const char* to;
};

// An edit whose search text is no longer in the fixture fails here instead of passing as an
// unedited project, so changes to the fixture's wording show up in this test. The failure is not
// fatal; the text then comes back unchanged.
std::string Apply(const Edit& edit) {
    std::string text = readText(FixturePath());
    EXPECT_NE(text.find(edit.from), std::string::npos) << edit.what;
    const size_t length = std::strlen(edit.from);
    // The search resumes behind the inserted text. Rows such as "second start" and "two data"
    // insert text that contains the search text, and would otherwise be replaced without end.
    for (size_t at = text.find(edit.from); at != std::string::npos;
         at = text.find(edit.from, at + std::strlen(edit.to)))
        text.replace(at, length, edit.to);
    return text;
}

class EditedFixture : public ::testing::TestWithParam<Edit> {
protected:
    // The edited fixture written into the survey folder and read as the program reads it.
    LoadedProject Load() {
        const auto path = survey.path("edited.qsf");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before LoadedProject opens it.
        std::ofstream(path) << Apply(GetParam());
        return LoadedProject(path.string());
    }

    SurveyFolder survey{SurveyFolder::smallOptions()};
};

using Refused = EditedFixture;
using Accepted = EditedFixture;

// An edit must leave the XML well-formed, or the first assertion stops the test. Replacing every
// occurrence helps: "QsfProject" to "Project" renames the opening and the closing tag together.
TEST_P(Refused, WithAReasonAndNoDataBlock) {
    const LoadedProject project = Load();
    ASSERT_TRUE(project.initialized) << "well-formed XML is read; the data block refuses it";
    EXPECT_FALSE(project.block);
    EXPECT_FALSE(project.error.IsEmpty());
}

TEST_P(Accepted, AsAValidProject) {
    const LoadedProject project = Load();
    ASSERT_TRUE(project.block) << project.error.GetString();
}

// Limits are tested one step outside: 100000001 traces and 1000001 samples fail here, while
// 100000000 and 1000000 pass in acceptedEdits. The "not a number" row ends in the letter O, not a
// zero.
const Edit refusedEdits[] = {
    {"missing attribute", " traces=\"201\"", ""},
    {"negative count", "traces=\"201\"", "traces=\"-1\""},
    {"huge trace count", "traces=\"201\"", "traces=\"100000001\""},
    {"huge sample count", "samples=\"128\"", "samples=\"1000001\""},
    {"count beyond int", "samples=\"128\"", "samples=\"99999999999999999999\""},
    {"fractional count", "samples=\"128\"", "samples=\"128.5\""},
    {"not a number", "timeZeroSample=\"30\"", "timeZeroSample=\"3O\""},
    {"blank inside a number", "timeZeroSample=\"30\"", "timeZeroSample=\"30 \""},
    {"comma decimal", "timeZeroSample=\"30\"", "timeZeroSample=\"3,5\""},
    {"not finite", "timeZeroSample=\"30\"", "timeZeroSample=\"nan\""},
    {"empty number", "frequencyMHz=\"500\"", "frequencyMHz=\"\""},
    {"absolute name", "name=\"north/NX0\"", "name=\"/etc/passwd\""},
    {"backslash root", "name=\"north/NX0\"", "name=\"\\\\server\\share\\x\""},
    {"drive", "name=\"north/NX0\"", "name=\"C:data/x\""},
    {"climbs out", "name=\"north/NX0\"", "name=\"../outside\""},
    {"climbs out inside", "name=\"north/NX0\"", "name=\"north/../../x\""},
    {"climbs out with backslashes", "name=\"north/NX0\"", "name=\"north\\..\\..\\x\""},
    {"ends climbing", "name=\"north/NX0\"", "name=\"north/..\""},
    {"empty name", "name=\"north/NX0\"", "name=\"\""},
    {"settings of no block", "settings=\"A\"", "settings=\"Z\""},
    {"duplicate settings id", "id=\"B\"", "id=\"A\""},
    {"index out of place", "name=\"N-Y0\" type=\"Y\" index=\"1\"", "name=\"N-Y0\" type=\"Y\" index=\"0\""},
    {"loose index out of place", "name=\"LOOSE1\" type=\"X\" index=\"1\"",
     "name=\"LOOSE1\" type=\"X\" index=\"7\""},
    {"unknown line type", "type=\"Other\"", "type=\"Z\""},
    {"missing rotation", "<Rotation x=\"1\" y=\"0\" />", ""},
    {"second start", "<Start x=\"0\" y=\"1\" unit=\"m\" />",
     "<Start x=\"0\" y=\"1\" unit=\"m\" /><Start x=\"0\" y=\"1\" unit=\"m\" />"},
    {"missing receiver", "<Receiver x=\"0.075\" y=\"0\" z=\"0\" />", ""},
    {"unknown unit", "unit=\"ft\"", "unit=\"yd\""},
    {"time as distance", "traceStepUnit=\"m\"", "traceStepUnit=\"ns\""},
    {"unit in other case", "positionUnit=\"m\"", "positionUnit=\"M\""},
    {"fiducial without text", "text=\"N-X0 kerb\"", ""},
    {"position without fraction", "fraction=\"0\" unit=\"m\" />", "unit=\"m\" />"},
    {"other version", "version=\"1.10\"", "version=\"2.0\""},
    {"no version", "<QsfProject version=\"1.10\">", "<QsfProject>"},
    {"no data", "Data>", "Info>"},
    {"two data", "</Data>", "</Data><Data/>"},
    {"other root", "QsfProject", "Project"},
};

// These rows keep the checks from growing too strict: "N..X0" has dots but no climbing path part,
// "+3e1" is another spelling of 30, and 1.42 differs from 1.10 only behind the point.
const Edit acceptedEdits[] = {
    {"dots inside a name", "name=\"north/NX0\"", "name=\"north/N..X0\""},
    {"plus sign and exponent", "timeZeroSample=\"30\"", "timeZeroSample=\"+3e1\""},
    {"largest counts", "samples=\"128\" traces=\"201\"", "samples=\"1000000\" traces=\"100000000\""},
    {"zero counts", "samples=\"128\" traces=\"201\"", "samples=\"0\" traces=\"0\""},
    {"unknown element and attribute", "<Offset x=\"0\" y=\"0\" unit=\"m\" />",
     "<Offset x=\"0\" y=\"0\" unit=\"m\" colour=\"red\" /><Surveyor>Jo</Surveyor>"},
    {"newer minor version", "version=\"1.10\"", "version=\"1.42\""},
};

// GoogleTest wants unique names without blanks or punctuation, so "not a number" becomes
// "not_a_number". Two rows of a table must therefore differ in more than punctuation.
std::string EditName(const ::testing::TestParamInfo<Edit>& info) {
    std::string name = info.param.what;
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// Refused and Accepted are aliases of one class; the suite name given here is what ties each table
// to its own TEST_P.
INSTANTIATE_TEST_SUITE_P(BadInput, Refused, ::testing::ValuesIn(refusedEdits), EditName);
INSTANTIATE_TEST_SUITE_P(GoodInput, Accepted, ::testing::ValuesIn(acceptedEdits), EditName);

} // namespace
