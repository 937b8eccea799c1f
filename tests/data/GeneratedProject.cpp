/*
 * Generates a survey on disk, lets the caller alter the text of its project file and then loads
 * it, so tests can build variants the generator has no option for. EditLine and AddEmptyGrid are
 * meant for that edit step.
 */
#include "GeneratedProject.h"

#include <fstream>
#include <stdexcept>

GeneratedProject::GeneratedProject(const SurveyGen::SurveyOptions& options,
                                   const std::function<void(std::string&)>& edit)
    : survey(options) {
    const std::string path = survey.summary().projectPath;
    if (edit) {
        std::string text = readText(path);
        edit(text);
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the load below reads it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    if (files.LoadQsfXmlFile(path.c_str()) != 1)
        throw std::runtime_error("the project does not load: " + path);
}

SurveyGen::SurveyOptions PlainGrid(int xLines, int yLines, double dx, double dy) {
    SurveyGen::SurveyOptions options = SurveyFolder::smallOptions();
    options.xLines = xLines;
    options.yLines = yLines;
    options.xSpacing = dx;
    options.ySpacing = dy;
    options.reversedLine.clear();
    options.splitLine.clear();
    options.timeZeroLine.clear();
    return options;
}

void EditLine(std::string& project, const std::string& name, const std::string& from, const std::string& to) {
    // The closing quote keeps a name from matching a longer one that starts with it.
    const std::size_t begin = project.find("<Line name=\"" + name + "\"");
    if (begin == std::string::npos)
        throw std::runtime_error("no line " + name);
    std::size_t end = project.find("</Line>", begin);
    // The search resumes after the inserted text. Replacing "</File>" by a fiducial followed by
    // "</File>" would otherwise find its own output and loop forever.
    for (std::size_t at = project.find(from, begin); at != std::string::npos && at < end;
         at = project.find(from, at + to.size())) {
        project.replace(at, from.size(), to);
        end = end + to.size() - from.size();
    }
}

void AddEmptyGrid(std::string& project) {
    const std::size_t at = project.find("</Data>");
    if (at == std::string::npos)
        throw std::runtime_error("no data node");
    project.insert(at, "<Grid name=\"Empty\"><Rotation x=\"1\" y=\"0\" />"
                       "<Offset x=\"0\" y=\"0\" unit=\"m\" /></Grid>\n");
}
