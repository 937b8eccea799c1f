/*
 * Turns the program's arguments into filled survey options, or into an action that tells the
 * caller what to do instead. A table maps each option name to a handler that parses the text and
 * writes straight into the caller's options, so the main loop knows nothing of single fields.
 * Arguments are taken from left to right and the first bad one ends the parse, while a repeated
 * option overwrites the earlier one. The date's form and the options as a whole are checked after
 * the loop.
 */
#include "tools/survey-gen/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>
#include <sstream>

namespace SurveyGen {

namespace {

// Accepts only text that is a number as a whole: from_chars stops at the first character it can't
// use, so "3.5m" leaves ptr short of end and fails. The locale plays no part, and leading blanks
// or a plus sign are refused. When false comes back, out may already hold the part that was read,
// here 3.5.
bool readNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// The same whole-text rule for integers: "2.5" and "1e3" stop at the point and at the e and are
// refused. A number too large for Int gives a range error, not a wrapped value.
template <typename Int> bool readInteger(const std::string& text, Int& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// "a,b,c" with exactly count numbers.
bool readList(const std::string& text, std::vector<double>& out, std::size_t count) {
    // An empty part, as in "1,,3", fails in readNumber. An empty text yields no parts at all and
    // fails on the count.
    out.clear();
    std::stringstream parts(text);
    std::string part;
    while (std::getline(parts, part, ',')) {
        double v = 0.0;
        if (!readNumber(part, v))
            return false;
        out.push_back(v);
    }
    return out.size() == count;
}

// An empty name means that no line is special; the project writer tests timeZeroLine for it before
// adding a second settings block.
std::string lineName(const std::string& text) {
    return text == "none" ? std::string() : text;
}

using Handler = std::function<bool(const std::string&)>;

// The handler returns false when it can't use the text, which parse reports as a bad value. A
// switch has takesValue false, and its handler gets an empty string that it ignores.
struct Option {
    bool takesValue;
    Handler handle;
};

// The handlers hold references into o, so the table must not outlive those options. The field
// parameters below are references themselves, so capturing them by reference binds to the member
// of o and not to something local to the helper lambda.
std::map<std::string, Option> optionTable(SurveyOptions& o) {
    auto number = [](double& field) {
        return Option{true, [&field](const std::string& v) { return readNumber(v, field); }};
    };
    auto integer = [](int& field) {
        return Option{true, [&field](const std::string& v) { return readInteger(v, field); }};
    };
    auto text = [](std::string& field) {
        return Option{true, [&field](const std::string& v) {
                          field = v;
                          return true;
                      }};
    };
    auto line = [](std::string& field) {
        return Option{true, [&field](const std::string& v) {
                          field = lineName(v);
                          return true;
                      }};
    };
    auto on = [](bool& field) {
        return Option{false, [&field](const std::string&) {
                          field = true;
                          return true;
                      }};
    };
    return {
        {"--out", text(o.outputDir)},
        {"--name", text(o.name)},
        {"--seed", {true, [&o](const std::string& v) { return readInteger(v, o.seed); }}},
        {"--date", text(o.date)},
        {"--x-lines", integer(o.xLines)},
        {"--x-spacing", number(o.xSpacing)},
        {"--y-lines", integer(o.yLines)},
        {"--y-spacing", number(o.ySpacing)},
        {"--traces", integer(o.traces)},
        {"--step", number(o.step)},
        {"--samples", integer(o.samples)},
        {"--interval", number(o.intervalNs)},
        {"--time-zero", number(o.timeZero)},
        {"--frequency", number(o.frequencyMHz)},
        {"--separation", number(o.separation)},
        {"--velocity", number(o.velocity)},
        {"--pipe",
         {true,
          [&o](const std::string& v) {
              // Parsed into a local list first, so that a bad number leaves the earlier pipe
              // whole. The numbers are passed on in the order typed: "5,1,0.05" is x 5, depth 1,
              // radius 0.05.
              std::vector<double> n;
              if (!readList(v, n, 3))
                  return false;
              o.pipe = PipeOptions{n[0], n[1], n[2]};
              return true;
          }}},
        {"--no-pipe",
         {false,
          [&o](const std::string&) {
              // A later --pipe puts a pipe back, since the last option given wins.
              o.pipe.reset();
              return true;
          }}},
        {"--plate",
         {true,
          [&o](const std::string& v) {
              std::vector<double> n;
              if (!readList(v, n, 5))
                  return false;
              o.plate = PlateOptions{n[0], n[1], n[2], n[3], n[4]};
              return true;
          }}},
        {"--no-plate",
         {false,
          [&o](const std::string&) {
              o.plate.reset();
              return true;
          }}},
        {"--layer",
         {true,
          [&o](const std::string& v) {
              std::vector<double> n;
              if (!readList(v, n, 2))
                  return false;
              o.layer = LayerOptions{n[0], n[1]};
              return true;
          }}},
        {"--no-layer",
         {false,
          [&o](const std::string&) {
              o.layer.reset();
              return true;
          }}},
        {"--wow", number(o.wow)},
        {"--noise", number(o.noise)},
        {"--constant",
         {true,
          [&o](const std::string& v) {
              double c = 0.0;
              if (!readNumber(v, c))
                  return false;
              o.constant = c;
              return true;
          }}},
        {"--reversed", line(o.reversedLine)},
        {"--split", line(o.splitLine)},
        {"--time-zero-line", line(o.timeZeroLine)},
        {"--other-time-zero", number(o.otherTimeZero)},
        {"--fiducials", integer(o.fiducials)},
        {"--gps", on(o.gps)},
        {"--ctp", on(o.positions)},
        {"--origin",
         {true,
          [&o](const std::string& v) {
              std::vector<double> n;
              if (!readList(v, n, 2))
                  return false;
              o.originLat = n[0];
              o.originLon = n[1];
              return true;
          }}},
        {"--rotation", number(o.rotationDegrees)},
        {"--altitude", number(o.altitude)},
    };
}

// "YYYY-MM-DD" or "YYYY-MM-DDThh:mm:ss"; the short form gets midnight.
bool normaliseDate(std::string& date) {
    // In the shape, d stands for a digit and any other character for itself. The short form has 10
    // characters and grows to 19, the length of the shape; other lengths are refused before the
    // loop, which keeps date[i] in range. Only the form is tested, not the calendar.
    static const std::string shape = "dddd-dd-ddTdd:dd:dd";
    if (date.size() == 10)
        date += "T00:00:00";
    if (date.size() != shape.size())
        return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool digit = date[i] >= '0' && date[i] <= '9';
        if (shape[i] == 'd' ? !digit : date[i] != shape[i])
            return false;
    }
    return true;
}

} // namespace

// The options are written while the arguments are read, so after Error they may be partly filled
// and are not fit for a run.
CommandLine::Action CommandLine::parse(const std::vector<std::string>& args, SurveyOptions& options,
                                       std::string& error) {
    const auto table = optionTable(options);
    bool outGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        if (name == "--help" || name == "-h")
            return Action::Help;
        // Splits at the first '=' only, so "--out=a=b" gives the value "a=b". The value is copied
        // before resize cuts the name; in the other order there would be nothing left to copy.
        if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
            inlineValue = true;
        }
        outGiven = outGiven || name == "--out";
        const auto found = table.find(name);
        if (found == table.end()) {
            error = "unknown option " + name + " (see --help)";
            return Action::Error;
        }
        // The flag, not an empty value, decides whether the next argument is consumed: "--name="
        // hands on an empty text, while "--name" needs a successor. That successor is taken even
        // when it starts with a dash, so "--rotation -2" works.
        if (found->second.takesValue && !inlineValue) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return Action::Error;
            }
            value = args[++i];
        } else if (!found->second.takesValue && inlineValue) {
            error = name + " takes no value";
            return Action::Error;
        }
        if (!found->second.handle(value)) {
            error = "bad value for " + name + ": " + value;
            return Action::Error;
        }
    }
    // Never loose files in whatever folder the user happens to stand in.
    if (!outGiven)
        return Action::Usage;
    if (!options.date.empty() && !normaliseDate(options.date)) {
        error = "the date must read YYYY-MM-DD or YYYY-MM-DDThh:mm:ss";
        return Action::Error;
    }
    // Asked only now, since a later option may replace what an earlier one set.
    if (const auto problem = options.problem()) {
        error = *problem;
        return Action::Error;
    }
    return Action::Run;
}

// The defaults are spelled out by hand, so a changed default or option needs the same change here.
std::string CommandLine::help() {
    return R"(Usage: survey-gen [options]
Writes a synthetic GPR grid survey: a project file <name>.qsf and a .DT1 file per recording
(optionally .GPS and .CTP files) into a folder. Same options and seed, same bytes.
Distances in m, times in ns. Lines: X lines XLINE00.. at y = 0, spacing, ...; Y lines
YLINE00.. at x = 0, spacing, ...; every line runs from 0 to (traces - 1) x step.

Output
  --out DIR               folder to write into, created when missing (required)
  --name NAME             project name, a plain file name (default survey)
  --seed N                noise seed (default 1)
  --date DATE             creation date YYYY-MM-DD[Thh:mm:ss] (default now)
Survey
  --x-lines N             number of X lines (default 6)
  --x-spacing D           distance between X lines (default 2)
  --y-lines N             number of Y lines (default 6)
  --y-spacing D           distance between Y lines (default 2)
  --traces N              traces per line (default 201)
  --step D                trace step (default 0.05)
Acquisition
  --samples N             samples per trace (default 512)
  --interval T            sampling interval (default 0.2)
  --time-zero S           time-zero sample (default 30)
  --frequency F           antenna frequency in MHz (default 500)
  --separation D          antenna separation (default 0.15)
  --velocity V            wave velocity in m/ns (default 0.1)
Ground
  --pipe X,DEPTH,RADIUS   pipe along Y at x, depth to its top (default 5,1,0.05)
  --plate X0,Y0,X1,Y1,DEPTH  horizontal plate (default 2,3,4,7,2)
  --layer DEPTH,DIP       layer at depth under x = 0, dipping along X in degrees (default 3,5)
  --no-pipe, --no-plate, --no-layer   leave that reflector out
  --wow A                 low-frequency wow, fraction of full scale (default 0.1)
  --noise A               Gaussian noise deviation, fraction of full scale (default 0.01)
  --constant V            every sample is V (no reflectors, wow or noise): for exact checks
Special lines (a line name, or none)
  --reversed NAME         line recorded backwards (default XLINE01)
  --split NAME            line recorded in two files NAME_A and NAME_B (default XLINE02)
  --time-zero-line NAME   line with another time zero (default YLINE01)
  --other-time-zero S     its time-zero sample (default 38)
  --fiducials N           fiducial comments per recording (default 2)
Positions
  --gps                   write a GPS file per recording (a GGA fix per trace)
  --ctp                   write a position file per line (ground elevation)
  --origin LAT,LON        latitude and longitude of the local origin (default 46.416,9.736)
  --rotation DEG          local X axis, counter-clockwise from grid east (default 0)
  --altitude M            ground elevation at the origin (default 100); it rises 0.02 m
                          per m along X and 0.01 m per m along Y
  --help                  this text
)";
}

} // namespace SurveyGen
