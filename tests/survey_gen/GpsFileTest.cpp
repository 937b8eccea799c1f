/*
 * Generates small surveys with GPS or position output and checks the text files against
 * independently computed values. GPS sentences are split into fields, turned into decimal degrees,
 * and projected by the external cs2cs program, so that the test compares metres with the survey's
 * own x and y coordinates. The GPS test runs once for each origin in the list at the end. The
 * position test reads a single line's file and needs no projection.
 */
#include "SurveyFolder.h"

#include "tools/survey-gen/SurveyLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Splits on CR LF and leaves the terminators out. A last line without one fails the expectation
// and is dropped, so a plain LF ending cannot slip through.
std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto end = text.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "line without CR LF";
        if (end == std::string::npos)
            break;
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// Cuts the sentence at the checksum star, then splits at commas. Adjacent commas give empty
// strings, which keeps later fields at their fixed indices.
std::vector<std::string> fields(const std::string& sentence) {
    std::vector<std::string> out;
    std::stringstream in(sentence.substr(0, sentence.find('*')));
    std::string field;
    while (std::getline(in, field, ','))
        out.push_back(field);
    return out;
}

// Whole degrees take the first degreeDigits characters and the rest is minutes. With two digits,
// "4624.96" gives 46 + 24.96 / 60 = 46.416. South and west come out negative.
double degrees(const std::string& value, const std::string& hemisphere, int degreeDigits) {
    const double d = std::stod(value.substr(0, degreeDigits)) + std::stod(value.substr(degreeDigits)) / 60.0;
    return hemisphere == "S" || hemisphere == "W" ? -d : d;
}

// cs2cs from longitude/latitude to UTM easting and northing, millimetres printed.
std::vector<std::pair<double, double>> projectToUtm(const std::filesystem::path& dir, int zone, bool south,
                                                    const std::vector<std::pair<double, double>>& lonLat) {
    const auto input = dir / "lonlat.txt";
    {
        std::ofstream out(input);
        // The stream's default of six significant digits would round 46.416123 to 46.4161, an
        // error of metres on the ground.
        out.precision(12);
        for (const auto& [lon, lat] : lonLat)
            out << lon << " " << lat << "\n";
    }
    std::string output;
    const std::string command =
        "cs2cs -f %.4f +proj=longlat +datum=WGS84 +to +proj=utm +zone=" + std::to_string(zone) +
        (south ? " +south" : "") + " +datum=WGS84 < '" + input.string() + "'";
    EXPECT_EQ(runCommand(command, output), 0);
    std::vector<std::pair<double, double>> utm;
    std::istringstream lines(output);
    double e = 0.0, n = 0.0, z = 0.0;
    // Reading stops at the first token that is not a number, so a failed projection shortens the
    // result. Callers compare its size with the number of points they sent.
    while (lines >> e >> n >> z)
        utm.emplace_back(e, n);
    return utm;
}

struct Origin {
    const char* place;
    double lat, lon, rotation;
};

class GpsFile : public testing::TestWithParam<Origin> {};

TEST_P(GpsFile, OneValidFixPerTraceWherePlacedOnTheGlobe) {
    const Origin origin = GetParam();
    auto options = SurveyFolder::smallOptions();
    options.gps = true;
    options.originLat = origin.lat;
    options.originLon = origin.lon;
    options.rotationDegrees = origin.rotation;
    const SurveyFolder survey(options);

    // Three lines, one of them recorded backwards (trace k of XLINE01 lies at x = length - k step)
    // and one recorded in two files, each with its own GPS file numbering its traces from 1.
    struct Expect {
        const char* line;
        bool backwards;
        double y;
        std::vector<std::pair<std::string, int>> files; // name and traces
    };
    // The split point comes from the layout, not from a constant, so the two parts always add up
    // to options.traces.
    const int firstPart = SurveyGen::SurveyLayout(options).lines()[2].files.front().traceCount;
    const Expect lines[] = {
        {"XLINE00", false, 0.0, {{"XLINE00", options.traces}}},
        {"XLINE01", true, 2.0, {{"XLINE01", options.traces}}},
        {"XLINE02", false, 4.0, {{"XLINE02_A", firstPart}, {"XLINE02_B", options.traces - firstPart}}}};
    EXPECT_FALSE(std::filesystem::exists(survey.path("XLINE02.GPS")));
    const double length = (options.traces - 1) * options.step;
    // UTM zones are six degrees wide and start at 180 degrees west. Longitude 9.736 gives
    // floor(31.62) + 1 = 32.
    const int zone = static_cast<int>(std::floor((origin.lon + 180.0) / 6.0)) + 1;
    const bool south = origin.lat < 0;
    // The origin goes through the same projection as the traces, so the later checks need just the
    // survey offset from it.
    const auto originUtm = projectToUtm(survey.dir(), zone, south, {{origin.lon, origin.lat}});
    ASSERT_EQ(originUtm.size(), 1u);
    const double c = std::cos(origin.rotation * M_PI / 180.0), s = std::sin(origin.rotation * M_PI / 180.0);

    for (const Expect& line : lines) {
        std::vector<std::pair<double, double>> lonLat;
        // Counts on across the files of a split line, while i restarts at 0 in each file. Headings
        // use i, and survey coordinates use k.
        int k = 0; // trace of the line
        for (const auto& [file, traces] : line.files) {
            SCOPED_TRACE(file);
            const auto text = crlfLines(readText(survey.path(file + ".GPS")));
            // Two text lines belong to each trace, a heading and its GGA sentence. The assertion
            // also keeps the indexing below in range.
            ASSERT_EQ(text.size(), 2u * traces);
            for (int i = 0; i < traces; ++i, ++k) {
                char heading[64];
                std::snprintf(heading, sizeof heading, "Trace #%d at position %f", i + 1, i * options.step);
                EXPECT_EQ(text[2 * i], heading);
                const std::string& gga = text[2 * i + 1];
                ASSERT_TRUE(gga.starts_with("$GPGGA,"));
                EXPECT_EQ(std::count(gga.begin(), gga.end(), ','), 14);
                unsigned sum = 0;
                // The checksum is the XOR of the characters between the dollar sign and the star,
                // both left out, hence the start at 1.
                for (std::size_t j = 1; j < gga.find('*'); ++j)
                    sum ^= static_cast<unsigned char>(gga[j]);
                EXPECT_EQ(std::stoul(gga.substr(gga.find('*') + 1), nullptr, 16), sum) << gga;
                const auto f = fields(gga);
                // Longitude goes first, as projectToUtm expects, although the sentence gives
                // latitude first. Longitude has three degree digits, latitude two.
                lonLat.emplace_back(degrees(f[4], f[5], 3), degrees(f[2], f[3], 2));
                const double x = line.backwards ? length - k * options.step : k * options.step;
                // The ground rises by 0.02 per metre of x and 0.01 per metre of y. Trace 0 of
                // XLINE01 lies at x = 5, y = 2, so it is 0.12 above the base altitude. The
                // tolerance is half of the third decimal plus a little slack.
                EXPECT_NEAR(std::stod(f[9]), options.altitude + 0.02 * x + 0.01 * line.y, 0.000501);
            }
        }
        ASSERT_EQ(lonLat.size(), static_cast<size_t>(options.traces));
        const auto utm = projectToUtm(survey.dir(), zone, south, lonLat);
        ASSERT_EQ(utm.size(), lonLat.size());
        for (int k = 0; k < options.traces; ++k) {
            const double x = line.backwards ? length - k * options.step : k * options.step;
            // Turns the survey offset counterclockwise by the rotation before adding it to the
            // origin. At 30 degrees, x = 5 and y = 0 give 4.330 east and 2.5 north.
            EXPECT_NEAR(utm[k].first, originUtm[0].first + x * c - line.y * s, 0.001)
                << line.line << " " << k;
            EXPECT_NEAR(utm[k].second, originUtm[0].second + x * s + line.y * c, 0.001)
                << line.line << " " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Origins, GpsFile,
                         testing::Values(Origin{"NorthEast", 46.416, 9.736, 0.0},
                                         Origin{"SouthWestTurned", -33.45, -70.66, 30.0},
                                         Origin{"NorthWestTurnedBack", 64.1, -21.9, -115.0}),
                         [](const testing::TestParamInfo<Origin>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must differ between origins.
                             return std::string(info.param.place);
                         });

TEST(PositionFile, HeaderThenIncreasingTraceValuePairs) {
    auto options = SurveyFolder::smallOptions();
    options.positions = true;
    const SurveyFolder survey(options);
    const auto text = crlfLines(readText(survey.path("YLINE00.CTP")));
    std::size_t at = 0;
    // Skips the comment lines ahead of the column heading. The bound check lets a file without
    // that heading end at the assertion below instead of running past the last line.
    while (at < text.size() && text[at].starts_with("# ") && !text[at].starts_with("# POSITION"))
        ++at;
    ASSERT_LT(at, text.size());
    ASSERT_TRUE(text[at].starts_with("# POSITION"));
    // Starting at 0 forces the first trace number to be at least 1. Numbers may skip values but
    // must rise strictly.
    int previous = 0;
    for (++at; at < text.size(); ++at) {
        ASSERT_EQ(std::count(text[at].begin(), text[at].end(), ','), 1) << text[at];
        // stoi stops at the comma, so it yields the trace number alone.
        const int trace = std::stoi(text[at]);
        EXPECT_GT(trace, previous);
        previous = trace;
        // YLINE00 runs along Y at x = 0.
        const double y = (trace - 1) * options.step;
        EXPECT_NEAR(std::stod(text[at].substr(text[at].find(',') + 1)), options.altitude + 0.01 * y,
                    0.000501);
    }
    // The last pair must belong to the last trace, so the file covers the line to its end.
    EXPECT_EQ(previous, options.traces);
}

} // namespace
