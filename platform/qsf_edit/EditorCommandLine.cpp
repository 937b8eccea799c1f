/*
 * Turns the program's arguments into an SEditorCommand. Parse decides from the first argument
 * whether a window, a help text or an action is wanted, and for an action OptionReader walks
 * through the remaining words and stores their values. The mode has to be set before the options
 * are read, because it selects the request that shared options are written to and the further
 * options that are accepted. Apart from asking whether the path after --list is a folder, the
 * arguments are judged by their text alone.
 */
#include "platform/qsf_edit/EditorCommandLine.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

namespace QsfEdit {

namespace {

using EMode = SEditorCommand::EMode;

// Empty parts are dropped: "A,,B," gives A and B, and an empty text gives no parts at all. A name
// that itself contains the separator cannot be passed this way.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) {
        if (!part.empty())
            parts.push_back(part);
    }
    return parts;
}

// The number has to fill the whole text: "12.5" is taken, while "12m", " 12" and "+12" are
// refused. from_chars expects a decimal point whatever the locale is. It also reads "inf" and
// "nan", so a caller that needs a finite value has to check the range itself.
bool Number(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// The text has to be longer than the tail, so an argument that is nothing but the tail does not
// match and cannot leave an empty path behind.
bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() > tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// One wildcard anywhere makes the whole text a single pattern, commas included; only a text
// without wildcards is split. "L1,L2" gives two names in that order, while "L1*,L2*" is one
// pattern that contains a comma.
SLineChoice Choice(const std::string& text) {
    SLineChoice choice;
    if (text.find_first_of("*?[") != std::string::npos)
        choice.pattern = text;
    else
        choice.names = Split(text, ',');
    return choice;
}

// Reads the options after the action's own argument.
class OptionReader {
public:
    // The arguments and the command are held by reference and must outlive the reader. `first` is
    // the index of the first option; Parse passes 2, behind the action and its path.
    OptionReader(const std::vector<std::string>& args, size_t first, SEditorCommand& command)
        : m_args(args), m_next(first), m_command(command) {}

    // ReadOption returns false both for an unknown option and for a bad value, and the error text
    // tells them apart: empty means unknown. So error has to be empty on entry, and code that
    // refuses a value has to write a message, or the user is told that the option does not exist.
    bool Read(std::string& error) {
        while (m_next < m_args.size()) {
            const std::string option = m_args[m_next++];
            if (!ReadOption(option, error)) {
                if (error.empty())
                    error = "Unknown option " + option + " for this action." + ExpandedHint(option);
                return false;
            }
        }
        return true;
    }

private:
    // A word that is no option most often is a file name that the shell put in place of an
    // unquoted pattern.
    static std::string ExpandedHint(const std::string& word) {
        // After an unquoted --x-lines XLINE*, the option takes the first matching file as its
        // value and the second one arrives here as if it were an option.
        if (word.rfind("-", 0) == 0)
            return {};
        return " If it is a file name, the shell has replaced an unquoted name pattern with the files it "
               "matches: quote the pattern, as in --x-lines 'XLINE*'.";
    }

    // Takes the next word as it stands, even when it starts with a dash, so that negative numbers
    // work: --x-start -5 gives "-5". The position moves on, and m_next - 1 is then the index of
    // the value just taken.
    bool Value(const std::string& option, std::string& value, std::string& error) {
        if (m_next >= m_args.size()) {
            error = option + " needs a value.";
            return false;
        }
        value = m_args[m_next++];
        return true;
    }

    // The target is written only after the whole text has been read as a number, so a refused
    // value leaves it as it was. When an option is repeated, the last value stays.
    bool NumberValue(const std::string& option, std::optional<double>& target, std::string& error) {
        std::string text;
        double value = 0.0;
        if (!Value(option, text, error))
            return false;
        if (!Number(text, value)) {
            error = option + " needs a number, not \"" + text + "\".";
            return false;
        }
        target = value;
        return true;
    }

    // Any mode other than Create writes to the edit request. A preview of a folder therefore has
    // to run in Create mode while its options are read.
    SGridParameters& Parameters() {
        return m_command.mode == EMode::Create ? m_command.create.grid : m_command.edit.parameters;
    }
    SAxisLayout& Layout(char axis) {
        if (m_command.mode == EMode::Create)
            return axis == 'X' ? m_command.create.xLayout : m_command.create.yLayout;
        return axis == 'X' ? m_command.edit.xLayout : m_command.edit.yLayout;
    }

    // Tries the options that creating and editing share, numbers first, and then hands over to
    // those of the mode. The map holds pointers into the request of the current mode; it is built
    // anew in each call, so they match the mode even if that changes between calls.
    bool ReadOption(const std::string& option, std::string& error) {
        const std::map<std::string, std::optional<double>*> numbers = {
            {"--trace-step", &Parameters().traceStep},
            {"--separation", &Parameters().separation},
            {"--frequency", &Parameters().frequencyMHz},
            {"--time-zero", &Parameters().timeZeroSample},
            {"--velocity", &Parameters().velocity},
            {"--rotation", &Parameters().rotationDegrees},
            {"--x-spacing", &Layout('X').spacing},
            {"--x-start", &Layout('X').start},
            {"--y-spacing", &Layout('Y').spacing},
            {"--y-start", &Layout('Y').start},
            {"--sampling-interval", &Parameters().samplingIntervalNs},
            {"--time-window", &Parameters().timeWindowNs},
        };
        if (const auto found = numbers.find(option); found != numbers.end())
            return NumberValue(option, *found->second, error);
        std::string text;
        if (option == "--grid-name") {
            if (!Value(option, text, error))
                return false;
            Parameters().name = text;
            return true;
        }
        if (option == "--offset")
            return Offset(option, error);
        if (option == "--time-zero-line")
            return Value(option, text, error) && LineTimeZeros(option, text, error);
        if (option == "--time-zero-file") {
            if (!Value(option, text, error))
                return false;
            (m_command.mode == EMode::Create ? m_command.create.timeZeroFile : m_command.edit.timeZeroFile) =
                text;
            return true;
        }
        if (option == "--date") {
            if (!Value(option, text, error))
                return false;
            Parameters().date = text;
            return true;
        }
        // An option of the other action ends up here and is reported as unknown: --samples is
        // accepted with --create but not with --edit.
        return m_command.mode == EMode::Create ? CreateOption(option, error) : EditOption(option, error);
    }

    // Both numbers are read before either is stored, so "10,abc" does not leave an offset with
    // only X changed. "10,2.5" gives X 10 and Y 2.5.
    bool Offset(const std::string& option, std::string& error) {
        std::string text;
        if (!Value(option, text, error))
            return false;
        const std::vector<std::string> parts = Split(text, ',');
        double x = 0.0, y = 0.0;
        if (parts.size() != 2 || !Number(parts[0], x) || !Number(parts[1], y)) {
            error = option + " needs two numbers as X,Y.";
            return false;
        }
        Parameters().offsetX = x;
        Parameters().offsetY = y;
        return true;
    }

    bool CreateOption(const std::string& option, std::string& error) {
        SCreateRequest& create = m_command.create;
        std::string text;
        if (option == "--gps" || option == "--no-gps") {
            // Both options store a definite yes or no. Without either the value stays empty, which
            // SCreateRequest keeps apart from no: the lines' .GPS files then decide.
            create.importGps = option == "--gps";
            return true;
        }
        if (option == "--overwrite") {
            create.overwrite = true;
            return true;
        }
        if (option == "--samples") {
            std::optional<double> samples;
            if (!NumberValue(option, samples, error))
                return false;
            // "nan" fails the comparison with its own floor, and "inf" passes that but fails the
            // range. Both have to be stopped here, because converting them to int below would be
            // undefined.
            if (*samples != std::floor(*samples) || !(*samples >= 1.0 && *samples <= 1e6)) {
                error =
                    option + " needs a whole number from 1 to 1000000, not \"" + m_args[m_next - 1] + "\".";
                return false;
            }
            create.grid.samples = static_cast<int>(*samples);
            return true;
        }
        if (option == "--reverse-every") {
            if (!Value(option, text, error))
                return false;
            if (text != "odd" && text != "even") {
                error = option + " needs odd or even, not \"" + text + "\".";
                return false;
            }
            // The request stores the first letter only, 'o' or 'e', which is unique because the
            // check above lets just the two words through.
            create.reverseEvery = text[0];
            return true;
        }

        if (option == "--along-start") {
            std::optional<double> start;
            if (!NumberValue(option, start, error))
                return false;
            create.alongStart = *start;
            return true;
        }
        // These options take any text, so a table of setters is enough. Each setter replaces the
        // earlier value: with --reverse given twice the second list counts, unlike in EditOption,
        // where the names add up.
        const std::map<std::string, std::function<void(const std::string&)>> texts = {
            {"--out", [&](const std::string& v) { create.projectPath = v; }},
            {"--unit", [&](const std::string& v) { create.unit = v; }},
            {"--x-lines", [&](const std::string& v) { create.xLines = Choice(v); }},
            {"--y-lines", [&](const std::string& v) { create.yLines = Choice(v); }},
            {"--reverse", [&](const std::string& v) { create.reversed = Split(v, ','); }},
        };
        const auto found = texts.find(option);
        // Both cases return false, but only a missing value fills in the error; for an option not
        // in the table it stays empty, and Read reports it as unknown.
        if (found == texts.end() || !Value(option, text, error))
            return false;
        found->second(text);
        return true;
    }

    bool EditOption(const std::string& option, std::string& error) {
        SEditRequest& edit = m_command.edit;
        std::string text;
        if (option == "--check-gps") {
            edit.checkGps = true;
            return true;
        }
        if (option == "--grid") {
            std::optional<double> grid;
            if (!NumberValue(option, grid, error))
                return false;
            // The user counts grids from 1 and the request from 0, so --grid 1 becomes index 0,
            // which is also the request's default.
            edit.grid = static_cast<int>(*grid) - 1;
            return true;
        }
        if (option == "--reverse" || option == "--forward") {
            if (!Value(option, text, error))
                return false;
            // Each name becomes a change of its own with only the direction set; type, across and
            // from stay empty and so leave the line's values as they are. The entries join those
            // of --line in the order given on the command line.
            for (const std::string& name : Split(text, ','))
                edit.lines.push_back({name, {}, {}, {}, option == "--reverse"});
            return true;
        }
        if (option == "--line")
            return Value(option, text, error) && LineChange(text, error);
        return false;
    }

    // NAME=sample,NAME=sample,...; names may be patterns.
    bool LineTimeZeros(const std::string& option, const std::string& text, std::string& error) {
        // Entries are added, not replaced, so --time-zero-line can be given several times. On a
        // bad pair the ones before it are already stored, but the failure is passed on through
        // Parse.
        std::vector<SLineTimeZero>& entries =
            m_command.mode == EMode::Create ? m_command.create.lineTimeZeros : m_command.edit.lineTimeZeros;
        for (const std::string& pair : Split(text, ',')) {
            const size_t equals = pair.rfind('=');
            double sample = 0.0;
            // The last equals sign separates the two, so a name may contain one itself: "A=B=12.5"
            // sets sample 12.5 for the line "A=B". Without a sign, or with nothing in front of it,
            // there is no name and the pair is refused.
            if (equals == std::string::npos || equals == 0 || !Number(pair.substr(equals + 1), sample)) {
                error = option +
                        " needs NAME=sample,... (a line name or pattern and its time-zero sample), not \"" +
                        pair + "\".";
                return false;
            }
            entries.push_back({pair.substr(0, equals), sample});
        }
        return true;
    }

    // NAME:type=X,across=10,from=0,direction=reversed
    bool LineChange(const std::string& text, std::string& error) {
        // The last colon ends the name, so a name may contain colons: "A:B:type=X" changes the
        // line "A:B". The keys and values that follow therefore cannot contain one.
        const size_t colon = text.rfind(':');
        if (colon == std::string::npos || colon == 0) {
            error = "--line needs NAME:key=value,... (keys type, across, from, direction).";
            return false;
        }
        SLineChange change;
        change.name = text.substr(0, colon);
        // Only the keys that appear are set: "L5:type=Y,across=10" fills the type and the cross
        // coordinate and leaves from and direction empty, which means unchanged. A key given twice
        // keeps its last value.
        for (const std::string& pair : Split(text.substr(colon + 1), ',')) {
            const size_t equals = pair.find('=');
            // Without an equals sign the whole pair becomes the key and the value is empty. None
            // of the branches below accepts an empty value, so such a pair ends in the error
            // message.
            const std::string key = pair.substr(0, equals);
            const std::string value = equals == std::string::npos ? std::string() : pair.substr(equals + 1);
            double number = 0.0;
            if (key == "type" && (value == "X" || value == "Y"))
                change.type = value[0];
            else if ((key == "across" || key == "from") && Number(value, number))
                (key == "across" ? change.across : change.from) = number;
            else if (key == "direction" && (value == "forward" || value == "reversed"))
                change.reversed = value == "reversed";
            else {
                error =
                    "--line " + change.name + ": \"" + pair +
                    "\" is not one of type=X|Y, across=<number>, from=<number>, direction=forward|reversed.";
                return false;
            }
        }
        // The change is stored only after all its pairs have been accepted, so a refused --line
        // leaves no half-filled entry.
        m_command.edit.lines.push_back(change);
        return true;
    }

    const std::vector<std::string>& m_args;
    size_t m_next;
    SEditorCommand& m_command;
};

} // namespace

bool EditorCommandLine::Parse(const std::vector<std::string>& args, SEditorCommand& command,
                              std::string& error) {
    // Values from an earlier call must not survive, as an option that is not given has to stay
    // empty. No arguments at all mean the same as the single word "new": the command keeps its
    // defaults.
    command = SEditorCommand();
    if (args.empty() || (args.size() == 1 && args[0] == "new"))
        return true;
    const std::string& first = args[0];
    if (first == "--help" || first == "-h") {
        command.mode = EMode::Help;
        return true;
    }
    if (first == "--version") {
        command.mode = EMode::Version;
        return true;
    }
    // --check-gps is an edit whose check is switched on from the start, so it accepts the options
    // of --edit as well.
    const std::map<std::string, EMode> actions = {{"--create", EMode::Create},
                                                  {"--edit", EMode::Edit},
                                                  {"--check-gps", EMode::Edit},
                                                  {"--list", EMode::List}};
    const auto action = actions.find(first);
    if (action == actions.end()) {
        // A single word that does not start with two dashes is taken as the path of a project to
        // open in the window. More words are refused, so a path with spaces has to arrive as one
        // argument.
        if (args.size() != 1 || first.rfind("--", 0) == 0) {
            error = "Unknown command line. " + Usage();
            return false;
        }
        command.project = first;
        // The switch arrives at the end of the same argument as the path, so it is cut off to
        // leave the path alone.
        if (EndsWith(first, kCheckGpsSwitch)) {
            command.project = first.substr(0, first.size() - std::string(kCheckGpsSwitch).size());
            command.checkGps = true;
        }
        return true;
    }
    if (args.size() < 2) {
        error = first + " needs a " + (action->second == EMode::Create ? "folder." : "project file.");
        return false;
    }
    command.mode = action->second;
    // The path goes into both requests, whichever the mode uses, so a --list that turns out to be
    // a preview already has its folder.
    command.project = args[1];
    command.create.folder = args[1];
    command.edit.projectPath = args[1];
    command.edit.checkGps = first == "--check-gps";
    if (command.mode != EMode::List)
        return OptionReader(args, 2, command).Read(error);
    // A path whose kind cannot be told (a name too long) is reported by the action.
    std::error_code code;
    const bool folder = std::filesystem::is_directory(args[1], code);
    // is_directory also sets code for a path that does not exist, but that is a clear answer: it
    // is no folder, and options after it are refused below. Only other errors leave the kind open.
    const bool untold = code && code != std::errc::no_such_file_or_directory;
    if (args.size() > 2 && !folder && !untold) {
        error = "--list takes only the project file, or a folder of recordings with the options of --create.";
        return false;
    }
    // Options after something known not to be a folder have been refused above, so more than two
    // arguments here mean a folder or a path of unknown kind. Both go the way of creating; a
    // project file or a missing path alone is simply listed.
    command.preview = folder || args.size() > 2;
    if (!command.preview)
        return true;
    // A folder with the options of --create: what the project would be, without writing it.
    command.mode = EMode::Create;
    // The mode is Create only while the options are read, so that they fill the create request and
    // the options of --create are accepted. It then returns to List, and the preview flag tells
    // the two kinds of listing apart.
    const bool read = OptionReader(args, 2, command).Read(error);
    command.mode = EMode::List;
    return read;
}

// Parse also appends this text to its message for an unknown command line. It is kept by hand
// apart from OptionReader, so an option added, renamed or given another range there has to be
// changed here too.
std::string EditorCommandLine::Usage() {
    return R"(Usage:
  qsf_edit new                         window: create a project from a folder of .DT1 files
  qsf_edit "<project>"                 window: edit a project
  qsf_edit "<project> CheckGPSImport"  window: edit a project after the GPS import check
  qsf_edit --create <folder> [options] create a project without a window
  qsf_edit --edit <project> [options]  change a project without a window
  qsf_edit --check-gps <project>       run the GPS import check without a window
  qsf_edit --list <project>            print the project's grids, values and lines
  qsf_edit --list <folder> [options]   print what --create with these options would make, each
                                       acquisition value with where it comes from; writes nothing
  qsf_edit --help | --version

Creating:
  --out <file.qsf>        project file; default <folder>/<folder name>.qsf; it must lie in the
                          folder or above it. --overwrite replaces an existing one.
  --unit <unit>           distance unit of the project and of every distance given: m (default),
                          cm, mm, km, ft, in or mi
  --x-lines <names>       the X lines: a name pattern with * ? [...] (matched without case, laid
  --y-lines <names>       out in name order) or a comma-separated list of names (in that order).
                          Quote a pattern ('XLINE*'), or the shell replaces it with file names.
  --x-spacing, --y-spacing <d>   distance between neighbouring X (Y) lines, above 0 (needed for
                          two or more)
  --x-start, --y-start <d>       cross coordinate of the first X (Y) line (default 0)
  --along-start <d>       where each line's first trace lies along its axis (default 0)
  --reverse <names>       lines recorded from the larger to the smaller coordinate: names or
                          patterns, comma-separated ('XLINE??[13579]')
  --reverse-every odd|even  in each direction, every second line recorded backwards (zig-zag):
                          odd = the 2nd, 4th, ... line (XLINE001, XLINE003, ... counting from 000),
                          even = the 1st, 3rd, ...
  --gps, --no-gps         run the GPS import check, or not (default: when the lines have .GPS files)
  --velocity <d/ns>       velocity the program starts processing with, 0.01 to 0.3 m/ns
  --grid-name <text>      default "Grid 1"
  --rotation <degrees>    --offset <x,y>   the grid's rotation and origin

Acquisition values (each taken from the lines' .HD files when they give it, the samples and
the time window otherwise from the .DT1 trace headers; a value given here wins over both; a
.HD value outside the range an option takes is named and left out; the values that no source
gives are asked for in one message):
  --samples <n>           samples per trace; checked against the size of each .DT1 file
  --time-window <ns>      time window of all samples; sampling interval = window / samples
  --sampling-interval <ns>  or the sampling interval itself
  --frequency <MHz>       antenna frequency (.HD: NOMINAL FREQUENCY)
  --separation <d>        antenna separation, 0.001 to 1000 m (.HD: ANTENNA SEPARATION, in the
                          POSITION UNITS: m, cm, mm, km, ft, in or mi; m when not given)
  --trace-step <d>        distance between traces, 0.001 to 1000 m (.HD: STEP SIZE USED)
  --frequency, --sampling-interval, --time-window: 1 to 100000 MHz, 0.001 to 1000 ns, 0.01 to
                          1e7 ns
  --date <YYYY-MM-DD>     date of the survey (default: the date of the NMEA sentences (ZDA,
                          RMC) of the lines' .GPS files, else the .HD date, read 07/14/2019 as
                          month/day/year unless the first number is above 12, else the .DT1
                          file time; the earliest line's date)
  --time-zero <sample>    sample of time zero of every line. Samples count from 1: the first
                          sample of a trace is sample 1; fractions are allowed. Default: picked
                          from each line's recording, the first break of the direct wave (the
                          first sample of the rise of the mean deviation over the traces to
                          0.55 of its peak), so that depths start at the ground surface; a .HD
                          TIMEZERO AT POINT more than 3 samples away is shown beside the pick.
  --time-zero-line <NAME=sample,...>   time zero of single lines (names or patterns)
  --time-zero-file <file> time zero of single lines, one "name sample" row each (# comments)
The .HD file of a line has its name and the extension .HD; missing or unreadable ones are
reported and the trace headers used.

Editing (distances in the project's unit):
  --grid <n>              the grid to change (default 1)
  --trace-step, --separation, --frequency, --time-zero, --sampling-interval, --time-window,
  --date, --velocity, --grid-name, --rotation, --offset
  --time-zero-line <NAME=sample,...>, --time-zero-file <file>   time zero of single lines
  --x-spacing, --y-spacing <d>   lay the X (Y) lines out again at this spacing
  --x-start, --y-start <d>       move the X (Y) lines so that the first lies here
  --line NAME:type=X|Y,across=<d>,from=<d>,direction=forward|reversed
  --reverse <names>       --forward <names>   (names or patterns, comma-separated)
  --check-gps             run the GPS import check too
Saving writes LAST_SAVE (and NEW FILE after creating) for the program that started the editor.
)";
}

} // namespace QsfEdit
