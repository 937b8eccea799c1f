/*
 * Checks the options, lays out the lines and writes the survey folder file by file, collecting a
 * summary as it goes. Each trace takes its position from the line plan, its echoes from the
 * reflector model and its samples from a synthesizer that lives as long as one data file. The
 * project file is written last, so an error on the way leaves the finished data files in the
 * folder but no new project file. The summary can then be printed with the same options.
 */
#include "tools/survey-gen/SurveyGenerator.h"

#include "tools/survey-gen/Dt1Writer.h"
#include "tools/survey-gen/GeoReference.h"
#include "tools/survey-gen/GpsFileWriter.h"
#include "tools/survey-gen/PositionFileWriter.h"
#include "tools/survey-gen/ProjectFileWriter.h"
#include "tools/survey-gen/ReflectorModel.h"
#include "tools/survey-gen/SurveyClock.h"
#include "tools/survey-gen/SurveyLayout.h"
#include "tools/survey-gen/TraceSynthesizer.h"

#include <ctime>
#include <filesystem>
#include <stdexcept>

namespace SurveyGen {

namespace fs = std::filesystem;

namespace {

std::string now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// Reads the size from disk, so call it only once the file is complete; a missing file makes
// file_size throw.
WrittenFile describe(const fs::path& path, const char* kind, int traces) {
    return {path.string(), kind, traces, fs::file_size(path)};
}

} // namespace

SurveySummary SurveyGenerator::write(const SurveyOptions& options) {
    // This has to come before the layout, which relies on the counts and steps being in range.
    // Whether the special lines exist can only be checked afterwards, against the generated names.
    if (const auto problem = options.problem())
        throw std::runtime_error(*problem);
    const SurveyLayout layout(options);
    if (const std::string name = layout.unknownLineName(); !name.empty())
        throw std::runtime_error("the survey has no line named " + name);

    const fs::path folder(options.outputDir);
    std::error_code error;
    // A folder that already exists is no error here, and files in it with other names stay.
    fs::create_directories(folder, error);
    if (error)
        throw std::runtime_error("cannot create the folder " + folder.string() + ": " + error.message());

    SurveySummary summary;
    summary.lines = static_cast<int>(layout.lines().size());
    const ReflectorModel reflectors(options);
    const GeoReference geo(options.originLat, options.originLon, options.rotationDegrees);
    const GpsFileWriter gpsWriter(options, layout, geo);
    const PositionFileWriter positionWriter(options, layout);

    for (const LinePlan& line : layout.lines()) {
        const double timeZero = line.otherTimeZero ? options.otherTimeZero : options.timeZero;
        for (std::size_t f = 0; f < line.files.size(); ++f) {
            const FilePlan& file = line.files[f];
            const fs::path dt1 = folder / (file.name + ".DT1");
            Dt1Writer writer(dt1.string(), options.samples, options.intervalNs);
            // A new synthesizer per file restarts the noise, so the samples of one file do not
            // depend on how many traces were written before it.
            TraceSynthesizer synthesizer(options, timeZero, line.number, static_cast<int>(f));
            for (int i = 0; i < file.traceCount; ++i) {
                // i counts within the file and k within the line. In the second half of a split
                // line of 201 traces, i = 0 is k = 100: the header position restarts at 0 m, while
                // the survey position and the clock run on, for line number 2 to 09:20:50.
                const int k = file.firstTrace + i;
                double x = 0.0, y = 0.0;
                line.position(k, options.step, x, y);
                writer.writeTrace(i + 1, i * options.step, SurveyClock::timeOfDay(line, k),
                                  synthesizer.trace(reflectors.arrivals(x, y)));
            }
            // Close before describe, which would otherwise miss bytes not yet on disk.
            writer.close();
            summary.files.push_back(describe(dt1, "DT1", file.traceCount));
            // A GPS file per recording, as receivers log them and the program looks for them.
            if (options.gps) {
                const fs::path gps = folder / (file.name + ".GPS");
                gpsWriter.write(gps.string(), line, file);
                summary.files.push_back(describe(gps, "GPS", file.traceCount));
            }
        }
        // One position file per line, named after the line.
        if (options.positions) {
            const fs::path ctp = folder / (line.name + ".CTP");
            positionWriter.write(ctp.string(), line);
            // The count is the whole line's, since a split line still gets a single position file.
            summary.files.push_back(describe(ctp, "CTP", options.traces));
        }
    }

    const fs::path project = folder / (options.name + ".qsf");
    ProjectFileWriter(options, layout).write(project.string(), options.date.empty() ? now() : options.date);
    summary.projectPath = project.string();
    // Goes to the front so that the listing opens with the project file; its 0 traces make print
    // leave the trace count out.
    summary.files.insert(summary.files.begin(), describe(project, "QSF", 0));
    return summary;
}

// Pass the options that were given to write, as the special lines are taken from them and not from
// the summary.
void SurveySummary::print(std::ostream& out, const SurveyOptions& options) const {
    out << "Project file: " << projectPath << "\n"
        << "Lines: " << lines << " (" << options.xLines << " X, " << options.yLines << " Y), "
        << options.traces << " traces of " << options.samples << " samples each, trace step " << options.step
        << " m\n";
    if (!options.reversedLine.empty())
        out << "Reversed line: " << options.reversedLine << "\n";
    if (!options.splitLine.empty())
        out << "Line in two files: " << options.splitLine << "\n";
    if (!options.timeZeroLine.empty())
        out << "Line with time zero " << options.otherTimeZero << ": " << options.timeZeroLine << "\n";
    if (options.constant)
        out << "Every sample: " << *options.constant << "\n";
    out << "Files:\n";
    for (const WrittenFile& file : files) {
        out << "  " << file.kind << "  " << file.path << "  " << file.bytes << " bytes";
        if (file.traces > 0)
            out << ", " << file.traces << " traces";
        out << "\n";
    }
}

} // namespace SurveyGen
