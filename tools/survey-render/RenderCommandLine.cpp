/*
 * Reads the argument list from left to right into a RenderCommand, then checks the numeric
 * settings together once the list is used up. An argument is a switch, the project path or an
 * option that takes the next argument as its value, and a table of names tells the last kind
 * apart. The first problem ends the parse with its message and leaves the command partly filled,
 * so its contents count only after a true result.
 */
#include "tools/survey-render/RenderCommandLine.h"

#include <cmath>
#include <cstdlib>
#include <set>

namespace {

// The whole text has to be a number: strtod stops at the first character it can't use, so "0.1m"
// leaves `end` at the "m" and is refused. Texts such as "inf" and "nan" do pass here, which is why
// CheckSettings tests for finite values.
bool ToDouble(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}

} // namespace

std::string RenderHelp() {
    return "usage: survey-render PROJECT.qsf [--out DIR] [--cell M] [--thickness M] [--max-depth M]\n"
           "                     [--limit M] [--velocity M/NS] [--xy 0|1|2] [--colour-map NAME.cmp]\n"
           "                     [--line X0|Y1 ...] [--levels 0,2,8] [--xsec-colour-map NAME.cmp]\n"
           "                     [--with-lines]\n"
           "Renders every slice of the project's first grid to DIR/slice_NNN.png (default ./slices)\n"
           "and prints each slice's range, values and brightest cell. Defaults: cell 0.1 m,\n"
           "thickness 0.1 m, the depth every line reaches, a limit of 1.5 times the average line\n"
           "separation, 0.1 m/ns, both line directions, jet.cmp.\n"
           "Each --line (X or Y and the index within that direction) is also drawn as a cross-section\n"
           "at each of the --levels (0 raw to 8 gain; default 0) into DIR/xsec_<line>_L<level>.png,\n"
           "through bone.cmp unless --xsec-colour-map names another. --with-lines also writes each\n"
           "plan map magnified, north up, with the survey lines and fiducial marks over it, into\n"
           "DIR/slice_NNN_lines.png.\n";
}

namespace {

// A name listed here also needs its own branch in ParseRenderCommand, because the last branches
// there treat whatever is left over as --xy.
const std::set<std::string> kValueOptions = {
    "--out",       "--colour-map", "--xsec-colour-map", "--line",     "--levels", "--cell",
    "--thickness", "--max-depth",  "--limit",           "--velocity", "--xy"};

// The settings' own ranges, checked before any work so that the message names the option.
bool CheckSettings(const SurveySettings& s, std::string& error) {
    // The comparison alone already refuses NaN, but infinity would pass it without isfinite.
    const auto positive = [](double v) { return std::isfinite(v) && v > 0.0; };
    const auto notNegative = [](double v) { return std::isfinite(v) && v >= 0.0; };
    if (!positive(s.cell))
        error = "--cell: the slice cell must be greater than 0 m";
    else if (!positive(s.thickness))
        error = "--thickness: the slice thickness must be greater than 0 m";
    else if (!positive(s.velocity))
        error = "--velocity: the velocity must be greater than 0 m/ns";
    else if (!notNegative(s.maxDepth))
        error = "--max-depth: the depth must be 0 (every line's) or more";
    else if (!notNegative(s.limit))
        error = "--limit: the interpolation limit must be 0 (automatic) or more";
    // Success is read from the message itself, so `error` has to be empty when the check starts.
    return error.empty();
}

} // namespace

bool ParseRenderCommand(const std::vector<std::string>& args, RenderCommand& command, std::string& error) {
    SurveySettings& s = command.settings;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help ends the parse at once, before the checks for a project and for the settings, so
        // "--help" alone succeeds. A mistake in an earlier argument is still reported first.
        if (arg == "--help" || arg == "-h") {
            command.help = true;
            return true;
        }
        if (arg == "--with-lines") {
            command.withLines = true;
            continue;
        }
        // Searching backwards from position 0 can only match at the start, which makes this a
        // prefix test.
        if (arg.rfind("--", 0) != 0) {
            if (!command.project.empty()) {
                error = "more than one project: " + arg;
                return false;
            }
            command.project = arg;
            continue;
        }
        if (!kValueOptions.contains(arg)) {
            error = "unknown option " + arg;
            return false;
        }
        // The next argument is taken as the value whatever it looks like: "--limit -1" reaches
        // CheckSettings as -1, and "--cell --xy" fails as not a number.
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        const std::string& value = args[++i];
        double number = 0.0;
        if (arg == "--out")
            command.outDir = value;
        else if (arg == "--colour-map")
            s.colourMap = value;
        else if (arg == "--xsec-colour-map")
            s.crossSectionColourMap = value;
        else if (arg == "--line") {
            CrossSectionLine line;
            if (!CrossSectionRender::ParseLine(value, line)) {
                error = "--line: not a line such as X0 or Y1: " + value;
                return false;
            }
            command.lines.push_back(line);
        } else if (arg == "--levels") {
            if (!CrossSectionRender::ParseLevels(value, command.levels)) {
                error = "--levels: not a list of levels 0 to 8: " + value;
                return false;
            }
        } else if (!ToDouble(value, number)) {
            error = arg + ": not a number: " + value;
            return false;
        } else if (arg == "--cell")
            s.cell = number;
        else if (arg == "--thickness")
            s.thickness = number;
        else if (arg == "--max-depth")
            s.maxDepth = number;
        else if (arg == "--limit")
            s.limit = number;
        else if (arg == "--velocity")
            s.velocity = number;
        else if (number == 0.0 || number == 1.0 || number == 2.0)
            s.xySlice = int(number);
        else {
            error = "--xy: 0 (X lines), 1 (Y lines) or 2 (both), not " + value;
            return false;
        }
    }
    // Tested only after the loop, since the project may stand anywhere among the options.
    if (command.project.empty()) {
        error = "no project file given";
        return false;
    }
    return CheckSettings(s, error);
}
