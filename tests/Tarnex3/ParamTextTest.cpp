/*
 * Pins down the text form of the processing parameters: the defaults each module writes, what its
 * parser accepts and reports, the fixed declaration texts, and how CDeclarationParam takes such a
 * declaration apart. Writers return the length they need, so Written calls them twice.
 * Declarations come with an empty value slot, which WithValue fills before CDeclarationParam reads
 * them. Result codes and stored values are checked together, because a call can report a problem
 * and still have stored something.
 */
#include "Tarnex3/CdpPrcParamModules.h"
#include "Tarnex3/CdpPrcParamText.h"
#include "Tarnex3/DeclarationParam.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

// DBL_MAX with three decimals takes 309 digits, a point, 3 digits and the terminator, 314
// characters, so 400 hold what is printed here.
std::string Fixed(double value, int precision) {
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", precision, value);
    return text;
}

// Runs a writer twice as a caller would: once to learn the length, once with room for it.
std::string Written(const std::function<int(char*, unsigned)>& writer) {
    // Parameter writers return the length without the terminator, while declaration writers
    // include it for names and descriptions. One extra character covers both, and c_str() drops
    // surplus zeros. A negative result is treated as length 0.
    const int n = writer(nullptr, 0);
    std::string text(static_cast<size_t>(n < 0 ? 0 : n) + 1, '\0');
    writer(text.data(), static_cast<unsigned>(text.size()));
    return text.c_str();
}

// One row of the defaults table; the function objects hide the record type, so modules with
// different records fit in one array.
struct DefaultText {
    const char* module;
    std::function<std::string()> write;      // the defaults, written
    std::function<int(const char*)> reparse; // parsed into a fresh record and written again
    const char* expected;
};

// Ties a module's three functions to one record type, so a mismatch fails to compile. The outer
// lambdas capture by value because they outlive this call, the inner ones by reference because
// Written finishes with them while r still exists.
template <typename Record>
DefaultText Module(const char* name, void (*defaults)(Record*), int (*parse)(Record*, const char*),
                   int (*write)(char*, unsigned, const Record*), const char* expected) {
    auto writeDefaults = [=] {
        Record r{};
        defaults(&r);
        return Written([&](char* b, unsigned s) { return write(b, s, &r); });
    };
    auto reparse = [=](const char* text) {
        // The record starts zeroed, not with defaults, so a parameter the parser skipped would
        // show in the rewritten text. The result is 0 only when parsing succeeded and the text
        // comes out unchanged.
        Record r{};
        const int result = parse(&r, text);
        return result == 0 && Written([&](char* b, unsigned s) { return write(b, s, &r); }) == text ? 0 : 1;
    };
    return {name, writeDefaults, reparse, expected};
}

TEST(ParamTextTest, DefaultsAreWrittenAndReadBack) {
    const DefaultText modules[] = {
        Module("agc", CDPPrc_agc_defaults, CDPPrc_agc_parse, CDPPrc_agc_write, "WINDOW=1.5\nMAXGN@=500"),
        Module("const", CDPPrc_const_gain_defaults, CDPPrc_const_gain_parse, CDPPrc_const_gain_write,
               "GAIN@@=100.00"),
        Module("desep", CDPPrc_deseparate_defaults, CDPPrc_deseparate_parse, CDPPrc_deseparate_write,
               "VELOC@=0.100"),
        Module("dewow", CDPPrc_dewow_defaults, CDPPrc_dewow_parse, CDPPrc_dewow_write, "WINDOW=1.33"),
        Module("weg", CDPPrc_weg_gain_defaults, CDPPrc_weg_gain_parse, CDPPrc_weg_gain_write,
               "ALPHA@=1.00\nBETA@@=0.40"),
        Module("minmax", CDPPrc_minmax_defaults, CDPPrc_minmax_parse, CDPPrc_minmax_write,
               "REDUCT=2.000000000000000"),
        Module("sec2", CDPPrc_sec2_defaults, CDPPrc_sec2_parse, CDPPrc_sec2_write,
               "ATTENU=5.00\nSTRTGN=1.00\nMAXGN@=500"),
        Module("topo", CDPPrc_topo_shift_defaults, CDPPrc_topo_shift_parse, CDPPrc_topo_shift_write,
               "TPVELO=0.100\nDATUM@=0.000"),
    };
    for (const auto& m : modules) {
        SCOPED_TRACE(m.module);
        EXPECT_EQ(m.expected, m.write());
        EXPECT_EQ(0, m.reparse(m.expected));
    }
    SCDPPrc_WegParam weg{};
    CDPPrc_weg_gain_defaults(&weg);
    EXPECT_DOUBLE_EQ(0.4, weg.beta); // the record holds beta first
    EXPECT_DOUBLE_EQ(1.0, weg.alpha);
    SCDPPrc_BgsubParam bgsub{};
    CDPPrc_bgsub_defaults(&bgsub);
    EXPECT_EQ(10, bgsub.window);
    // The parser returns 0 for this text, yet the window keeps its default of 10.
    EXPECT_EQ(0, CDPPrc_bgsub_parse(&bgsub, "WINDOW=3"));
    EXPECT_EQ(10, bgsub.window);
}

TEST(ParamTextTest, WriterCutsToTheBufferAndReportsTheWholeLength) {
    SCDPPrc_AgcParam agc{};
    CDPPrc_agc_defaults(&agc);
    char buf[8];
    // Ten characters, a line feed and ten more make 21; the buffer takes 7 of them and the
    // terminator.
    EXPECT_EQ(21, CDPPrc_agc_write(buf, sizeof buf, &agc));
    EXPECT_STREQ("WINDOW=", buf);
}

// window and maxGain are the values expected after parsing, starting from the defaults 1.5 and
// 500.
struct AgcCase {
    const char* text;
    int result;
    double window, maxGain;
};

TEST(ParamTextTest, AgcParserAppliesAcceptableLinesAndReportsTheFirstProblem) {
    const AgcCase cases[] = {
        {"WINDOW=2.5\nMAXGN@=600", 0, 2.5, 600},
        {"WINDOW=0.05\nMAXGN@=600", 1, 1.5, 600},         // below the minimum; parsing goes on
        {"WINDOW=1.55", 1, 1.5, 500},                     // not a multiple of the step
        {"MAXGN@=600\nFOO@@@=1\nWINDOW=2", -2, 1.5, 600}, // unknown name stops parsing
        {"window=2.0", 0, 2.0, 500},                      // names compare as identifiers
        {"WINDOW=2\n", -2, 2.0, 500},                     // an empty last line is malformed
        {"", -1, 1.5, 500},
        {"WINDOW 2", -1, 1.5, 500},
        {"MAXGN@=nan\nWINDOW=inf", 1, 1.5, 500}, // nothing that is not finite
        {"MAXGN@=0\nWINDOW=0.1\nMAXGN@=32767", 1, 0.1, 32767},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SCDPPrc_AgcParam agc{};
        CDPPrc_agc_defaults(&agc);
        EXPECT_EQ(c.result, CDPPrc_agc_parse(&agc, c.text));
        EXPECT_DOUBLE_EQ(c.window, agc.window);
        EXPECT_DOUBLE_EQ(c.maxGain, agc.maxGain);
    }
}

TEST(ParamTextTest, TopoShiftChecksEachParameterAgainstItsOwnLimits) {
    SCDPPrc_TopoShiftParam topo{};
    CDPPrc_topo_shift_defaults(&topo);
    EXPECT_EQ(0, CDPPrc_topo_shift_parse(&topo, "DATUM@=-12.345"));
    EXPECT_DOUBLE_EQ(-12.345, topo.datum);
    EXPECT_EQ(2, CDPPrc_topo_shift_parse(&topo, "DATUM@=1800.5\nTPVELO=0.5"));
    EXPECT_DOUBLE_EQ(0.1, topo.velocity);
    EXPECT_DOUBLE_EQ(1800.5, topo.datum);
    // The datum has a step of 0.001, so a fourth decimal is refused.
    EXPECT_EQ(1, CDPPrc_topo_shift_parse(&topo, "DATUM@=1.2345"));
}

TEST(ParamTextTest, CheckParamAcceptsWhatWritersProduce) {
    // The arguments are value, minimum, maximum and step. Quotients such as 12345.67 / 0.01 are
    // not exact in binary, so the check needs a tolerance, yet one narrow enough to refuse
    // 12345.671. A step of 0 leaves only the limits.
    EXPECT_TRUE(CDPPrc_check_param(1.5, 0.1, 1000, 0.1));
    EXPECT_FALSE(CDPPrc_check_param(1.55, 0.1, 1000, 0.1));
    EXPECT_TRUE(CDPPrc_check_param(12345.67, 0.01, 32767, 0.01));
    EXPECT_FALSE(CDPPrc_check_param(12345.671, 0.01, 32767, 0.01));
    EXPECT_TRUE(CDPPrc_check_param(0.007, 0.003, 0.3, 0.001));
    EXPECT_TRUE(CDPPrc_check_param(12.3456789, 0, 100, 0));
    EXPECT_FALSE(CDPPrc_check_param(-1, 0, 100, 0));
    // Every value with two decimals in the gain's range round-trips through the writer.
    for (int cents = 1; cents <= 3276700; cents += 97) {
        // Going through text gives the double a parser would read. The stride of 97 shares no
        // factor with 100, so both decimals vary over the range 0.01 to 32767.
        const double value = std::atof(Fixed(cents / 100.0, 2).c_str());
        ASSERT_TRUE(CDPPrc_check_param(value, 0.01, 32767, 0.01)) << value;
    }
}

// The lines are type, name with an empty value slot, default, minimum, maximum, step, suggested
// values, title and description. A tenth line, where present, is the unit, such as m/ns in the
// velocity text below.
const char* const AgcWindowDeclaration =
    "D\nWINDOW=\n1.5\n0.1\n1000.0\n0.1\n1.5\nWindow Width\nSpecifies the width (time duration) of signal "
    "used to determine signal strength. Measured in units of GPR transmit pulse widths.";

TEST(ParamTextTest, DeclarationsAreTheFixedTexts) {
    EXPECT_EQ(AgcWindowDeclaration,
              Written([](char* b, unsigned s) { return CDPPrc_agc_declaration(b, s, 0); }));
    EXPECT_EQ("D\nVELOC@=\n0.100\n0.003\n0.300\n0.001\n.1\nVelocity\nSignal velocity through medium.\nm/ns",
              Written([](char* b, unsigned s) { return CDPPrc_deseparate_declaration(b, s, 0); }));
    const std::string alpha =
        Written([](char* b, unsigned s) { return CDPPrc_weg_gain_declaration(b, s, 0); });
    EXPECT_EQ(0u, alpha.find("D\nALPHA@=\n1.00\n0.01\n100.00\n0.01\n0.10;0.20;0.30;0.50;0.75;1.00;2.00;5.00;"
                             "10.00;100.00;\nAlpha\n"));
    const std::string datum =
        Written([](char* b, unsigned s) { return CDPPrc_topo_shift_declaration(b, s, 1); });
    // The datum's limits are the largest finite doubles, printed in full. As the expected text is
    // built by Fixed, the two checks on max below show that it starts with the right digits and
    // was not cut short.
    const std::string max = Fixed(DBL_MAX, 3);
    const std::string head = "D\nDATUM@=\n0.000\n-" + max + "\n" + max + "\n0.001\n0.000\nDatum\n";
    EXPECT_EQ(head, datum.substr(0, head.size()));
    EXPECT_EQ("17976931348623157", max.substr(0, 17));
    EXPECT_EQ(".000", max.substr(max.size() - 4));

    // Name and description count their terminator; other indices write nothing.
    char buf[128];
    // Index -1 is the name and -2 the description. AGC Gain has 8 characters, so 9 come back.
    EXPECT_EQ(9, CDPPrc_agc_declaration(buf, sizeof buf, -1));
    EXPECT_STREQ("AGC Gain", buf);
    EXPECT_EQ(76, CDPPrc_const_gain_declaration(buf, sizeof buf, -2));
    EXPECT_STREQ("Constant gain applies a fixed gain to signal, independent of depth or time.", buf);
    // The AGC module has parameters 0 and 1, so 2 and -3 lie just outside the valid indices at
    // either end.
    EXPECT_EQ(0, CDPPrc_agc_declaration(buf, sizeof buf, 2));
    EXPECT_EQ(0, CDPPrc_agc_declaration(buf, sizeof buf, -3));
    EXPECT_EQ(0, CDPPrc_bgsub_declaration(buf, sizeof buf, -1));
    EXPECT_EQ(0, CDPPrc_minmax_edge_effect(nullptr));
}

// The first '=' is the one after the parameter name, so WINDOW= becomes WINDOW=1.500000 and the
// following lines stay as they are. In a text without '=', npos + 1 wraps to 0 and the value lands
// at the front.
std::string WithValue(const std::string& declaration, const char* value) {
    std::string text = declaration;
    text.insert(text.find('=') + 1, value);
    return text;
}

TEST(ParamTextTest, DeclarationParamTakesADeclarationApart) {
    CDeclarationParam p;
    // The value is rewritten with the step's decimals: 1.500000 becomes 1.5, also in the text from
    // GetDefinition().
    ASSERT_TRUE(p.SetDefStr(WithValue(AgcWindowDeclaration, "1.500000").c_str()));
    EXPECT_STREQ("WINDOW=1.5", p.GetVal(true));
    EXPECT_STREQ("1.5", p.Get(CDeclarationParam::eValue));
    EXPECT_STREQ("D", p.Get(CDeclarationParam::eType));
    EXPECT_STREQ("0.1", p.Get(CDeclarationParam::eStep));
    EXPECT_EQ(nullptr, p.Get(CDeclarationParam::eUnit));
    EXPECT_EQ('D', p.GetType());
    EXPECT_EQ(1, p.GetPrecision());
    EXPECT_EQ(WithValue(AgcWindowDeclaration, "1.5"), p.GetDefinition());
    EXPECT_EQ(1, p.GetListCount());
    // 1 means stored as given, -1 stored after an adjustment: 2.34 becomes 2.3.
    EXPECT_EQ(1, p.SetVal("2.3"));
    EXPECT_EQ(-1, p.SetVal("2.34")); // to the step's decimals
    EXPECT_STREQ("2.3", p.GetVal(false));
    EXPECT_EQ(1, p.SetToDefault());
    EXPECT_STREQ("1.5", p.GetVal(false));

    // A value that needs adjusting, a unit line or an unknown type is refused.
    EXPECT_FALSE(p.SetDefStr(WithValue(AgcWindowDeclaration, "1.55").c_str()));
    // A refused definition also clears the one held before, so no value is left.
    EXPECT_EQ(nullptr, p.GetVal(false));
    const std::string dewow = Written([](char* b, unsigned s) { return CDPPrc_dewow_declaration(b, s, 0); });
    EXPECT_FALSE(p.SetDefStr(WithValue(dewow, "1.33").c_str()));
    EXPECT_FALSE(p.SetDefStr("X\nA=1\n\n\n\n\n\n\n"));
    EXPECT_EQ(-1, p.GetListCount());
}

TEST(ParamTextTest, DeclarationParamChecksValuesAgainstLimitsAndSuggestions) {
    CDeclarationParam gain;
    const std::string maxGain = Written([](char* b, unsigned s) { return CDPPrc_agc_declaration(b, s, 1); });
    ASSERT_TRUE(gain.SetDefStr(WithValue(maxGain, "500").c_str()));
    // The rows run in order on one object, so a rejected text shows the value of the row before:
    // abc leaves the 1 that came from raising 0 to the minimum. 40000 is lowered to the maximum
    // 32767, and 12.4 is stored as 12.
    struct {
        const char* text;
        int result;
        const char* stored;
    } const cases[] = {{"2000", 1, "2000"}, {"40000", -1, "32767"}, {"0", -1, "1"},
                       {"abc", 0, "1"},     {"12.4", -1, "12"},     {"", 0, "12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.result, gain.SetVal(c.text));
        EXPECT_STREQ(c.stored, gain.GetVal(false));
    }
    // Valid list indices are 0..5; a pick outside them returns 0.
    EXPECT_EQ(6, gain.GetListCount());
    EXPECT_EQ(1, gain.SetToListVal(0));
    EXPECT_STREQ("20", gain.GetVal(false));
    EXPECT_EQ(1, gain.SetToListVal(5));
    EXPECT_STREQ("5000", gain.GetVal(false));
    EXPECT_EQ(0, gain.SetToListVal(6));
    EXPECT_EQ(0, gain.SetToListVal(-1));

    CDeclarationParam alpha;
    const std::string declaration =
        Written([](char* b, unsigned s) { return CDPPrc_weg_gain_declaration(b, s, 0); });
    ASSERT_TRUE(alpha.SetDefStr(WithValue(declaration, "1.000000").c_str()));
    EXPECT_EQ(11, alpha.GetListCount()); // the final ';' counts an empty entry
    // Index 10 is that empty entry and is refused; index 9 is the last real suggestion.
    EXPECT_EQ(0, alpha.SetToListVal(10));
    EXPECT_EQ(1, alpha.SetToListVal(9));
    EXPECT_STREQ("ALPHA@=100.00", alpha.GetVal(true));
}

} // namespace
