/*
 * Imports GPS text files into a CGPSInfo and checks what the traces of a line receive. A "Trace
 * #n" line names the trace for the sentence that follows. An accepted fix goes to positions[2] of
 * its trace, and positions[1] holds the track interpolated over the whole line. The import returns
 * the number of accepted fixes, or -1 for a file it cannot open, and reports problems through the
 * error text. Expected coordinates come from cs2cs, and most sentences are built with a matching
 * checksum.
 */
#include "common/Cs2cs.h"
#include "common/NmeaChecksum.h"
#include "common/TempFolder.h"

#include "karvel/GPSINFO/CGPSDataSample.h"
#include "karvel/GPSINFO/CGPSFileRead.h"
#include "karvel/GPSINFO/CGPSInfo.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The checksum is computed over whatever fields are passed, so a sentence with a bad field is
// refused for that field and not for its checksum. Angles are degrees and minutes run together:
// 4624.06 means 46 degrees 24.06 minutes.
std::string Gga(const std::string& lat, char ns, const std::string& lon, char ew,
                const std::string& altitude) {
    return WithNmeaChecksum("GPGGA,120000.00," + lat + "," + ns + "," + lon + "," + ew + ",1,08,1.0," +
                            altitude + ",M,48.0,M,,");
}

// Appears once per import, before the first malformed sentence. Each message brings its own
// leading line feed, which leaves a blank line after the heading.
const std::string kHeading =
    "The following errors occurred when attempting to load GPS data\n(erroneous data ignored):\n";

// A line of 15 traces in grid 0, line 3; fix A near 46.4 N 9.733 E, fix B about 200 m from it.
class GPSFileImport : public testing::Test {
protected:
    void SetUp() override { info.SetConfiguration(&c); }

    // lastTrace is the number of traces of the line, and reading stops at a trace beyond it. The
    // path is kept because the messages name the file.
    int Import(const std::string& text, int lastTrace = 15) {
        path = folder.Write("LINE.GPS", text);
        return CGPSDataSample().ImportGPSFile(&info, path.c_str(), 0, 3, lastTrace, error);
    }

    // The lookup result is dereferenced unchecked, so call this only after an import has created
    // the line and with a trace number within it.
    const CGPSInfo::STraceRecord& Trace(int t) { return *info.FindTracePosition(0, 3, t); }

    // The two fixes in UTM zone 32 by cs2cs.
    void ProjectFixes() {
        // The same two points as fixA and fixB, in decimal degrees with the longitude first:
        // 00944.12 becomes 9 + 44.12 / 60.
        const auto utm =
            RunCs2cs(ProjLongLat("WGS84"), ProjUtm(32, false, "WGS84"),
                     {{9.0 + 44.0 / 60.0, 46.0 + 24.0 / 60.0}, {9.0 + 44.12 / 60.0, 46.0 + 24.06 / 60.0}});
        ASSERT_EQ(utm.size(), 2u);
        a = utm[0];
        b = utm[1];
    }

    // Serves both slots: interpolated positions carry kind 2 as well. Whether a trace had a fix of
    // its own shows only in positions[2], where kind 0 means none.
    void ExpectAt(const CGPSInfo::STracePosition& p, std::pair<double, double> utm, double z) {
        EXPECT_EQ(p.kind, 2);
        EXPECT_EQ(p.zone, 32);
        EXPECT_EQ(p.letter, 'T');
        EXPECT_NEAR(p.x, utm.first, 0.001);
        EXPECT_NEAR(p.y, utm.second, 0.001);
        EXPECT_NEAR(p.z, z, 1e-9);
    }

    const std::string fixA = Gga("4624.000000", 'N', "00944.000000", 'E', "100.0");
    const std::string fixB = Gga("4624.060000", 'N', "00944.120000", 'E', "110.0");
    TempFolder folder;
    SGPSConfiguration c;
    CGPSInfo info{nullptr};
    KTQ::CStr error;
    std::string path;
    std::pair<double, double> a, b;
};

TEST_F(GPSFileImport, TracesBetweenFixesLieOnTheStraightLineAndTheEndsHold) {
    ProjectFixes();
    // CR LF line ends, as the receivers write them; other sentences are ignored.
    const std::string text = "Trace #1 at position 0.0\r\n$GPRMC,1,2,3\r\n" + fixA + "\r\nTrace #11\r\n" +
                             "$GPGSA,M,3,05,02\r\n" + fixB + "\r\n";
    EXPECT_EQ(Import(text), 2);
    EXPECT_STREQ(error, "");
    EXPECT_TRUE(info.HasGPSData());
    EXPECT_TRUE(info.IsModified());
    // The configuration starts without a zone from the test; the import fills in that of the
    // fixes.
    EXPECT_EQ(c.zone[0], 32);
    EXPECT_EQ(c.zoneLetter[1], 'T');

    ExpectAt(Trace(1).positions[2], a, 100.0);
    ExpectAt(Trace(11).positions[2], b, 110.0);
    EXPECT_EQ(Trace(1).sentence, fixA) << "no CR kept";
    EXPECT_EQ(Trace(11).sentence, fixB);
    for (int t = 1; t <= 15; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Trace(t).positions[2].kind, t == 1 || t == 11 ? 2 : 0);
        // The share of the way from trace 1 to trace 11: trace 6 gets 0.5 and a height of 105.
        // From trace 11 on it stays 1, so the last fix is held and not extrapolated.
        const double f = t >= 11 ? 1.0 : (t - 1) / 10.0;
        ExpectAt(Trace(t).positions[1],
                 {a.first + f * (b.first - a.first), a.second + f * (b.second - a.second)}, 100.0 + 10.0 * f);
    }
}

TEST_F(GPSFileImport, TracesBeforeALateFirstFixTakeIt) {
    ProjectFixes();
    EXPECT_EQ(Import("Trace #5\n" + fixA + "\nTrace #9\n" + fixB + "\n"), 2);
    for (int t = 1; t <= 5; ++t)
        ExpectAt(Trace(t).positions[1], a, 100.0);
    // Holding the first fix backwards fills the track alone; trace 4 gets no fix of its own.
    EXPECT_EQ(Trace(4).positions[2].kind, 0);
    // Trace 7 is halfway between the fixes at 5 and 9, so its height is 105.
    ExpectAt(Trace(7).positions[1], {(a.first + b.first) / 2, (a.second + b.second) / 2}, 105.0);
}

TEST_F(GPSFileImport, ARepeatedFixCountsButIsNotStored) {
    // The return value counts accepted sentences, not stored ones: three here, although trace 2
    // keeps neither position nor sentence. A repeat is no error either, so the text stays empty.
    EXPECT_EQ(Import("Trace #1\n" + fixA + "\nTrace #2\n" + fixA + "\nTrace #3\n" + fixB + "\n"), 3);
    EXPECT_EQ(Trace(2).positions[2].kind, 0);
    EXPECT_EQ(Trace(2).sentence, "");
    EXPECT_EQ(Trace(3).positions[2].kind, 2);
    EXPECT_STREQ(error, "");
}

TEST_F(GPSFileImport, MalformedSentencesAreListedUnderOneHeading) {
    // Stops after 13 fields counting the name, where Gga writes 15.
    const std::string short13 = "$GPGGA,1,4624.0,N,00944.0,E,1,08,1.0,100.0,M,48.0,M*00";
    // A well-formed sentence with a matching checksum, but 89.5 degrees north lies beyond the 84
    // degrees where UTM ends, so the conversion is what refuses it.
    const std::string outsideUtm = Gga("8930.000000", 'N', "00944.000000", 'E', "100.0");
    const int fixes = Import("Trace #1\n" + fixA + "\nTrace #7\n" + short13 + "\nTrace #8\n" + outsideUtm +
                             "\nTrace #9\n" + fixB + "\n");
    EXPECT_EQ(fixes, 2);
    EXPECT_EQ(std::string(error), kHeading + "\nMalformed GPS data for Trace 7 in " + path + "." +
                                      "\nMalformed GPS data for Trace 8 in " + path + ".");
    EXPECT_EQ(Trace(7).positions[2].kind, 0);
    EXPECT_EQ(Trace(8).positions[2].kind, 0);
}

TEST_F(GPSFileImport, SentencesThatCannotBeTrustedAreSkippedAndReported) {
    ProjectFixes();
    // The first fix with its latitude's minutes changed from 24.00 to 34.00 under the old
    // checksum: 18.5 km north if it were taken.
    std::string changedDigit = fixA;
    changedDigit.replace(changedDigit.find("4624.0"), 6, "4634.0");
    // Cut before the asterisk. A sentence may lack its checksum, but one that is there has to be
    // complete and match, as the cases with a changed digit and with a single checksum digit show.
    const std::string noChecksum = fixB.substr(0, fixB.find('*'));
    std::string lowerCase = fixB;
    for (std::size_t i = lowerCase.size() - 2; i < lowerCase.size(); ++i)
        lowerCase[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(lowerCase[i])));
    const struct {
        const char* what;
        std::string sentence;
        bool taken;
    } cases[] = {
        {"checksum matches", fixB, true},
        {"checksum in lower case", lowerCase, true},
        {"no checksum", noChecksum, true},
        {"a digit changed", changedDigit, false},
        {"checksum of one digit", fixB.substr(0, fixB.size() - 1), false},
        {"empty latitude", Gga("", 'N', "00944.120000", 'E', "110.0"), false},
        {"empty longitude", Gga("4624.060000", 'N', "", 'E', "110.0"), false},
        {"no fix yet", Gga("", 'N', "", 'E', ""), false},
        {"empty altitude", Gga("4624.060000", 'N', "00944.120000", 'E', ""), false},
        {"no hemisphere", Gga("4624.060000", ' ', "00944.120000", 'E', "110.0"), false},
        {"negative altitude", Gga("4624.060000", 'N', "00944.120000", 'E', "-110.0"), true},
        {"latitude nan", Gga("nan", 'N', "00944.120000", 'E', "110.0"), false},
        {"latitude a word", Gga("abc", 'N', "00944.120000", 'E', "110.0"), false},
        {"latitude with a word after it", Gga("4624.06abc", 'N', "00944.120000", 'E', "110.0"), false},
        {"latitude with an exponent", Gga("4.62406e3", 'N', "00944.120000", 'E', "110.0"), false},
        {"latitude with a sign", Gga("-4624.060000", 'N', "00944.120000", 'E', "110.0"), false},
        {"latitude beyond 90 degrees", Gga("9100.000000", 'N', "00944.120000", 'E', "110.0"), false},
        {"latitude minutes of 60", Gga("4560.060000", 'N', "00944.120000", 'E', "110.0"), false},
        {"longitude inf", Gga("4624.060000", 'N', "inf", 'E', "110.0"), false},
        {"longitude beyond 180 degrees", Gga("4624.060000", 'N', "18044.120000", 'E', "110.0"), false},
        {"altitude nan", Gga("4624.060000", 'N', "00944.120000", 'E', "nan"), false},
        {"altitude a point only", Gga("4624.060000", 'N', "00944.120000", 'E', "."), false},
        {"altitude of twenty digits", Gga("4624.060000", 'N', "00944.120000", 'E', "99999999999999999999"),
         false},
        {"altitude above 10 km", Gga("4624.060000", 'N', "00944.120000", 'E', "10000.5"), false},
        {"altitude below -1 km", Gga("4624.060000", 'N', "00944.120000", 'E', "-1000.5"), false},
        {"altitude of the highest summit", Gga("4624.060000", 'N', "00944.120000", 'E', "8848.86"), true},
        {"fix quality 0",
         WithNmeaChecksum("GPGGA,120000.00,4624.060000,N,00944.120000,E,0,08,1.0,110.0,M,48.0,M,,"), false},
        {"a field too many",
         WithNmeaChecksum("GPGGA,120000.00,4624.060000,N,00944.120000,E,1,08,1.0,110.0,M,48.0,M,,,"), false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // New objects for each case, since the zone and the traces stored by one import would
        // otherwise carry over into the next.
        CGPSInfo fresh(nullptr);
        SGPSConfiguration config;
        fresh.SetConfiguration(&config);
        // The import appends to the text it is given, so messages of the previous case have to be
        // cleared.
        error = "";
        path = folder.Write("ONE.GPS", "Trace #1\n" + fixA + "\nTrace #9\n" + k.sentence + "\r\n");
        const int fixes = CGPSDataSample().ImportGPSFile(&fresh, path.c_str(), 0, 3, 9, error);
        // The fix at trace 1 is good in all cases, so the count alone tells whether the sentence
        // under test was taken.
        EXPECT_EQ(fixes, k.taken ? 2 : 1);
        EXPECT_EQ(fresh.FindTracePosition(0, 3, 9)->positions[2].kind, k.taken ? 2 : 0);
        const std::string reported = kHeading + "\nMalformed GPS data for Trace 9 in " + path + ".";
        // Compares the beginning only: a refused sentence leaves a single fix, and the message
        // about too few points follows the malformed one.
        EXPECT_EQ(std::string(error).rfind(reported, 0) == 0, !k.taken) << std::string(error);
        // Every trace stays within the two fixes' reach.
        for (int t = 1; t <= 9; ++t) {
            const auto& p = fresh.FindTracePosition(0, 3, t)->positions[1];
            // The two good fixes lie about 190 m apart, and a single fix is held along the whole
            // line at distance 0. A wrong position that slipped in, such as the one 18.5 km away,
            // would drag the traces between along with it.
            EXPECT_LT(std::hypot(p.x - a.first, p.y - a.second), 300.0) << "trace " << t;
        }
    }
}

TEST_F(GPSFileImport, FewerThanTwoFixesAreReported) {
    // A position of 0 N 0 E counts as undefined and not as malformed, so no heading appears.
    // Sentences ahead of a first trace line, or under trace 0, belong to no trace and are passed
    // over, since traces count from 1.
    struct Case {
        const char* what;
        std::string text;
        int fixes;
    } cases[] = {
        {"one fix", "Trace #4\n" + fixA + "\n", 1},
        {"fixes at 0 N 0 E",
         "Trace #4\n" + Gga("0000.0000", 'N', "00000.0000", 'E', "0.0") + "\nTrace #5\n" +
             Gga("0000.0000", 'N', "00000.0000", 'E', "12.0") + "\n",
         0},
        {"sentences before any trace", fixA + "\nTrace #0\n" + fixB + "\n", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CGPSInfo fresh(nullptr);
        SGPSConfiguration config;
        fresh.SetConfiguration(&config);
        error = "earlier text";
        path = folder.Write("FEW.GPS", k.text);
        EXPECT_EQ(CGPSDataSample().ImportGPSFile(&fresh, path.c_str(), 0, 3, 15, error), k.fixes);
        // Appended to the text already there, unlike the message for a file that cannot be opened,
        // which replaces it.
        EXPECT_EQ(std::string(error),
                  "earlier text\nToo few defined GPS points were found in the file " + path);
        // One fix is reported as too few, yet it is kept and counts as GPS data.
        EXPECT_EQ(fresh.HasGPSData(), k.fixes > 0);
        EXPECT_TRUE(fresh.IsModified());
        int placed = 0;
        for (int t = 1; t <= 15; ++t)
            placed += fresh.FindTracePosition(0, 3, t)->positions[1].kind != 0;
        // A single fix is spread over all 15 traces; without one the track stays empty.
        EXPECT_EQ(placed, k.fixes > 0 ? 15 : 0);
    }
}

TEST_F(GPSFileImport, AFileThatCannotBeOpenedReplacesTheErrorText) {
    // A pipe is not waited on: its open would block until something writes into it.
    const std::string pipe = (folder.dir() / "PIPE.GPS").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // A directory needs its own check, because on Linux it can be opened for reading and fails
    // only at the read.
    for (const std::string& unreadable :
         {(folder.dir() / "NONE.GPS").string(), folder.dir().string(), pipe}) {
        SCOPED_TRACE(unreadable);
        error = "earlier text";
        // -1 tells a file that could not be opened from one that was read and held no fix, which
        // returns 0.
        EXPECT_EQ(CGPSDataSample().ImportGPSFile(&info, unreadable.c_str(), 0, 3, 15, error), -1);
        EXPECT_EQ(std::string(error), "Unable to open File " + unreadable);
        // The failure has to come before the line is registered, so no empty grid is left behind.
        EXPECT_TRUE(info.GetGrids().empty());
    }
}

TEST_F(GPSFileImport, ReadingStopsAtTheLastTrace) {
    const std::string text =
        "Trace #1\n" + fixA + "\nTrace #4\n" + fixB + "\nTrace #5\n" + fixA + "\n$GPGGA,broken\n";
    // Trace 5 lies beyond the last trace of 4 and ends the reading: its fix is not counted, and
    // the broken sentence after it is never reported.
    EXPECT_EQ(Import(text, 4), 2);
    EXPECT_STREQ(error, "");
    // With -1 the line is looked up without giving it a trace count; the 4 was set by the import.
    EXPECT_EQ(info.FindLine(0, 3, -1)->traceCount, 4);
}

TEST_F(GPSFileImport, TraceNumbersThatStartAgainContinueTheLine) {
    ProjectFixes();
    // A number that falls back continues from the highest so far: 1, 2, 1, 2, 3 in the file become
    // traces 1 to 5. The sentences at traces 2 and 4 repeat the fix before them, so they are
    // counted in the 5 but not stored.
    EXPECT_EQ(Import("Trace #1\n" + fixA + "\nTrace #2\n" + fixA + "\nTrace #1\n" + fixB + "\nTrace #2\n" +
                         fixB + "\nTrace #3\n" + fixA + "\n",
                     6),
              5);
    EXPECT_EQ(Trace(1).sentence, fixA);
    EXPECT_EQ(Trace(2).sentence, "") << "repeated fix";
    EXPECT_EQ(Trace(3).sentence, fixB);
    EXPECT_EQ(Trace(5).sentence, fixA);
    // Trace 6 comes after the last fix, the one at trace 5, and holds its position.
    ExpectAt(Trace(6).positions[1], a, 100.0);
}

TEST_F(GPSFileImport, PositionFileValuesInTheTrackSurvive) {
    const std::string ctp = folder.Write("LINE.CTP", "# POSITION\n1,5.0\n15,19.0\n");
    // Two given positions, 5.0 at trace 1 and 19.0 at trace 15, put trace t at 4 + t, so trace 8
    // at 12. The return value 0 means success here, not a number of fixes.
    ASSERT_EQ(CGPSDataSample().ImportPositionFile(&info, ctp.c_str(), 0, 3, 15), 0);
    EXPECT_EQ(Import("Trace #1\n" + fixA + "\nTrace #11\n" + fixB + "\n"), 2);
    for (int t = 1; t <= 15; ++t) {
        // The GPS import fills x, y and z in the same records and must leave value alone.
        EXPECT_DOUBLE_EQ(Trace(t).positions[1].value, 4.0 + t) << t;
        // Slot 2 holds just what the file gave, for traces 1 and 15; DBL_MAX marks a trace without
        // a given value.
        EXPECT_EQ(Trace(t).positions[2].value, t == 1 || t == 15 ? 4.0 + t : DBL_MAX) << t;
    }
}

// The lines' files of a project read at once on many threads and then put into the information
// line after line: the same records, zones and messages as reading each file at its turn.
TEST_F(GPSFileImport, FilesReadAtOnceAreTakenAsIfReadOneAfterAnother) {
    const std::string short13 = "$GPGGA,1,4624.0,N,00944.0,E,1,08,1.0,100.0,M,48.0,M*00";
    // Zone 33: its fixes come out in the zone of the project's first fix, zone 32.
    const std::string eastA = Gga("4624.000000", 'N', "01530.000000", 'E', "100.0");
    const std::string eastB = Gga("4624.060000", 'N', "01530.120000", 'E', "101.0");
    // The index is also the line number. In the text with index 4, trace 20 lies beyond the 15
    // traces and ends the reading, so its second fix is lost and one fix remains: both the
    // malformed and the too-few message are due.
    const std::vector<std::string> texts = {
        "",                                                                            // no file
        "Trace #2\n" + short13 + "\nTrace #3\n" + fixA + "\nTrace #9\n" + fixB + "\n", // one malformed
        "Trace #4\n" + fixB + "\n",                                                    // too few points
        "Trace #1\n" + eastA + "\nTrace #12\n" + eastB + "\n",                         // another zone
        "Trace #1\n" + fixA + "\nTrace #5\n" + short13 + "\nTrace #20\n" + fixB + "\n$GPGGA,broken\n",
        "Trace #1\n" + fixB + "\nTrace #15\n" + fixA + "\n",
    };
    std::vector<CGPSFileRead::SRequest> requests;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string name = "LINE" + std::to_string(i) + ".GPS";
        // The first path is named but no file is written there, so that the failed opening also
        // passes through both routes.
        requests.push_back({i == 0 ? (folder.dir() / name).string() : folder.Write(name, texts[i]), 15});
    }

    SGPSConfiguration oneByOneConfig;
    CGPSInfo oneByOne(nullptr);
    oneByOne.SetConfiguration(&oneByOneConfig);
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        // Fresh for each file, so that the texts can be compared file by file and not as one
        // growing text.
        KTQ::CStr problems("");
        CGPSDataSample().ImportGPSFile(&oneByOne, requests[i].path.c_str(), 0, int(i), 15, problems);
        expected.push_back(std::string(problems));
    }
    // The reading gets the conversion model but not info, which is filled by ImportGPSRead below.
    // That loop has to keep the order of the files, because the first accepted fix decides the
    // zone for the project.
    const std::vector<CGPSFileRead> reads = CGPSFileRead::ReadAll(requests, info.GetConversionModel());
    ASSERT_EQ(reads.size(), requests.size());
    std::vector<std::string> reported;
    for (std::size_t i = 0; i < reads.size(); ++i) {
        KTQ::CStr problems("");
        CGPSDataSample().ImportGPSRead(&info, reads[i], requests[i].path.c_str(), 0, int(i), 15, problems);
        reported.push_back(std::string(problems));
    }

    const std::string& one = requests[1].path;
    const std::string& four = requests[4].path;
    EXPECT_EQ(reported, expected);
    // Agreement of the two routes would also hold if both were wrong, so the texts are compared
    // with literal ones too.
    EXPECT_EQ(reported, (std::vector<std::string>{
                            "Unable to open File " + requests[0].path,
                            kHeading + "\nMalformed GPS data for Trace 2 in " + one + ".",
                            "\nToo few defined GPS points were found in the file " + requests[2].path,
                            "",
                            kHeading + "\nMalformed GPS data for Trace 5 in " + four + "." +
                                "\nToo few defined GPS points were found in the file " + four,
                            "",
                        }));
    EXPECT_EQ(c.zone[0], 32);
    EXPECT_EQ(c.zone[0], oneByOneConfig.zone[0]);
    EXPECT_EQ(c.zone[1], oneByOneConfig.zone[1]);
    for (int line = 1; line < int(requests.size()); ++line)
        for (int t = 1; t <= 15; ++t) {
            SCOPED_TRACE(testing::Message() << "line " << line << " trace " << t);
            const CGPSInfo::STraceRecord& got = *info.FindTracePosition(0, line, t);
            const CGPSInfo::STraceRecord& want = *oneByOne.FindTracePosition(0, line, t);
            EXPECT_EQ(got.sentence, want.sentence);
            for (int slot = 1; slot <= 2; ++slot) {
                // Exact comparison of doubles on purpose: both routes have to go through the same
                // arithmetic, so a tolerance would hide a difference between them.
                EXPECT_EQ(got.positions[slot].x, want.positions[slot].x);
                EXPECT_EQ(got.positions[slot].y, want.positions[slot].y);
                EXPECT_EQ(got.positions[slot].z, want.positions[slot].z);
                EXPECT_EQ(got.positions[slot].kind, want.positions[slot].kind);
                EXPECT_EQ(got.positions[slot].zone, want.positions[slot].zone);
                EXPECT_EQ(got.positions[slot].letter, want.positions[slot].letter);
            }
        }
    EXPECT_EQ(info.FindTracePosition(0, 3, 1)->positions[2].zone, 32)
        << "zone 33 fixes in the first fix's zone";
}

TEST(GPSDataSample, AddLineRegistersTheLineWithItsName) {
    CGPSInfo info(nullptr);
    // A name longer than 199 characters is cut, not refused: of 250 letters the first 199 stay.
    CGPSDataSample().AddLine(&info, 2, 5, 12, std::string(250, 'n').c_str());
    const CGPSInfo::SLineRecord* line = info.FindLine(2, 5, -1);
    EXPECT_EQ(line->traceCount, 12);
    EXPECT_EQ(line->fileName, std::string(199, 'n'));
    // The same grid and line number again updates the existing record: the name is replaced and
    // the number of lines stays 1.
    CGPSDataSample().AddLine(&info, 2, 5, 12, "XLINE02");
    EXPECT_EQ(info.FindLine(2, 5, -1)->fileName, "XLINE02");
    // Grids are listed in order of registration, not by number: grid 2 is the only one here and
    // therefore stands at index 0.
    EXPECT_EQ(info.GetGrids()[0].lines.size(), 1u);
}

} // namespace
