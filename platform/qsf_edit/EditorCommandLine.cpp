#include "platform/qsf_edit/EditorCommandLine.h"

#include <charconv>
#include <functional>
#include <map>
#include <sstream>

namespace QsfEdit {

namespace {

using EMode = SEditorCommand::EMode;

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) {
        if (!part.empty())
            parts.push_back(part);
    }
    return parts;
}

bool Number(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() > tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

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
    OptionReader(const std::vector<std::string>& args, size_t first, SEditorCommand& command)
        : m_args(args), m_next(first), m_command(command) {}

    bool Read(std::string& error) {
        while (m_next < m_args.size()) {
            const std::string option = m_args[m_next++];
            if (!ReadOption(option, error)) {
                if (error.empty())
                    error = "Unknown option " + option + " for this action.";
                return false;
            }
        }
        return true;
    }

private:
    bool Value(const std::string& option, std::string& value, std::string& error) {
        if (m_next >= m_args.size()) {
            error = option + " needs a value.";
            return false;
        }
        value = m_args[m_next++];
        return true;
    }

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

    SGridParameters& Parameters() {
        return m_command.mode == EMode::Create ? m_command.create.grid : m_command.edit.parameters;
    }
    SAxisLayout& Layout(char axis) {
        if (m_command.mode == EMode::Create)
            return axis == 'X' ? m_command.create.xLayout : m_command.create.yLayout;
        return axis == 'X' ? m_command.edit.xLayout : m_command.edit.yLayout;
    }

    bool ReadOption(const std::string& option, std::string& error) {
        const std::map<std::string, std::optional<double>*> numbers = {
            {"--trace-step", &Parameters().traceStep},   {"--separation", &Parameters().separation},
            {"--frequency", &Parameters().frequencyMHz}, {"--time-zero", &Parameters().timeZeroSample},
            {"--velocity", &Parameters().velocity},      {"--rotation", &Parameters().rotationDegrees},
            {"--x-spacing", &Layout('X').spacing},       {"--x-start", &Layout('X').start},
            {"--y-spacing", &Layout('Y').spacing},       {"--y-start", &Layout('Y').start},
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
        return m_command.mode == EMode::Create ? CreateOption(option, error) : EditOption(option, error);
    }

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
        if (option == "--gps" || option == "--overwrite") {
            (option == "--gps" ? create.importGps : create.overwrite) = true;
            return true;
        }
        if (option == "--along-start") {
            std::optional<double> start;
            if (!NumberValue(option, start, error))
                return false;
            create.alongStart = *start;
            return true;
        }
        const std::map<std::string, std::function<void(const std::string&)>> texts = {
            {"--out", [&](const std::string& v) { create.projectPath = v; }},
            {"--unit", [&](const std::string& v) { create.unit = v; }},
            {"--x-lines", [&](const std::string& v) { create.xLines = Choice(v); }},
            {"--y-lines", [&](const std::string& v) { create.yLines = Choice(v); }},
            {"--reverse", [&](const std::string& v) { create.reversed = Split(v, ','); }},
        };
        const auto found = texts.find(option);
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
            edit.grid = static_cast<int>(*grid) - 1;
            return true;
        }
        if (option == "--reverse" || option == "--forward") {
            if (!Value(option, text, error))
                return false;
            for (const std::string& name : Split(text, ','))
                edit.lines.push_back({name, {}, {}, {}, option == "--reverse"});
            return true;
        }
        if (option == "--line")
            return Value(option, text, error) && LineChange(text, error);
        return false;
    }

    // NAME:type=X,across=10,from=0,direction=reversed
    bool LineChange(const std::string& text, std::string& error) {
        const size_t colon = text.rfind(':');
        if (colon == std::string::npos || colon == 0) {
            error = "--line needs NAME:key=value,... (keys type, across, from, direction).";
            return false;
        }
        SLineChange change;
        change.name = text.substr(0, colon);
        for (const std::string& pair : Split(text.substr(colon + 1), ',')) {
            const size_t equals = pair.find('=');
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
    const std::map<std::string, EMode> actions = {{"--create", EMode::Create},
                                                  {"--edit", EMode::Edit},
                                                  {"--check-gps", EMode::Edit},
                                                  {"--list", EMode::List}};
    const auto action = actions.find(first);
    if (action == actions.end()) {
        if (args.size() != 1 || first.rfind("--", 0) == 0) {
            error = "Unknown command line. " + Usage();
            return false;
        }
        command.project = first;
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
    command.project = args[1];
    command.create.folder = args[1];
    command.edit.projectPath = args[1];
    command.edit.checkGps = first == "--check-gps";
    if (command.mode == EMode::List && args.size() > 2) {
        error = "--list takes only the project file.";
        return false;
    }
    return OptionReader(args, 2, command).Read(error);
}

std::string EditorCommandLine::Usage() {
    return R"(Usage:
  qsf_edit new                         window: create a project from a folder of .DT1 files
  qsf_edit "<project>"                 window: edit a project
  qsf_edit "<project> CheckGPSImport"  window: edit a project after the GPS import check
  qsf_edit --create <folder> [options] create a project without a window
  qsf_edit --edit <project> [options]  change a project without a window
  qsf_edit --check-gps <project>       run the GPS import check without a window
  qsf_edit --list <project>            print the project's grids and lines
  qsf_edit --help | --version

Creating (distances in --unit, default m):
  --out <file.qsf>        project file; default <folder>/<folder name>.qsf; it must lie in the
                          folder or above it. --overwrite replaces an existing one.
  --x-lines <names>       the X lines: a name pattern with * and ? (matched without case, laid out
  --y-lines <names>       in name order) or a comma-separated list of names (in that order)
  --x-spacing, --y-spacing <d>   distance between neighbouring X (Y) lines (needed for two or more)
  --x-start, --y-start <d>       cross coordinate of the first X (Y) line (default 0)
  --along-start <d>       where each line's first trace lies along its axis (default 0)
  --reverse <names>       lines recorded from the larger to the smaller coordinate
  --trace-step <d>        distance between traces (required)
  --separation <d>        antenna separation (required)
  --frequency <MHz>       antenna frequency (required)
  --time-zero <sample>    sample of time zero (default 0)
  --velocity <d/ns>       velocity the program starts processing with
  --grid-name <text>      default "Grid 1"
  --rotation <degrees>    --offset <x,y>   the grid's rotation and origin
  --gps                   run the GPS import check at once
Samples per trace and the time window are read from the .DT1 files.

Editing (distances in the project's unit):
  --grid <n>              the grid to change (default 1)
  --trace-step, --separation, --frequency, --time-zero, --velocity, --grid-name, --rotation, --offset
  --x-spacing, --y-spacing <d>   lay the X (Y) lines out again at this spacing
  --x-start, --y-start <d>       move the X (Y) lines so that the first lies here
  --line NAME:type=X|Y,across=<d>,from=<d>,direction=forward|reversed
  --reverse <names>       --forward <names>
  --check-gps             run the GPS import check too
Saving writes LAST_SAVE (and NEW FILE after creating) for the program that started the editor.
)";
}

} // namespace QsfEdit
