/*
 * Parses line and level lists and draws every requested combination into its own PNG file.
 * RenderAll checks all lines before it draws the first, so a mistyped line costs no work. It stops
 * at the first image that fails, leaving the earlier ones on disk and in the figures.
 */
#include "tools/survey-render/CrossSectionRender.h"

#include "karvel/data/CrossSection.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

std::string LineName(const CrossSectionLine& line) {
    return (line.type == eXLine ? "X" : "Y") + std::to_string(line.index);
}

bool ToInt(const std::string& text, int& value) {
    // Nine digits at most keep atoi within int. Signs and blanks are refused, and so is empty
    // text, which would otherwise pass as 0.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::atoi(text.c_str());
    return true;
}

} // namespace

bool CrossSectionRender::ParseLine(const std::string& text, CrossSectionLine& line) {
    if (text.empty() || (text[0] != 'X' && text[0] != 'x' && text[0] != 'Y' && text[0] != 'y'))
        return false;
    line.type = text[0] == 'X' || text[0] == 'x' ? eXLine : eYLine;
    // The type is already set when the index proves bad: "X1a" returns false with the line's type
    // changed and its index untouched.
    return ToInt(text.substr(1), line.index);
}

bool CrossSectionRender::ParseLevels(const std::string& text, std::vector<int>& levels) {
    levels.clear();
    std::istringstream in(text);
    std::string item;
    // "0,,2" fails on its empty item, but a trailing comma as in "0,2," passes, because getline
    // finds nothing after it. Repeated levels are kept.
    while (std::getline(in, item, ',')) {
        int level = 0;
        if (!ToInt(item, level) || level >= CProcessedGridLine::kLevelCount)
            return false;
        levels.push_back(level);
    }
    return !levels.empty();
}

bool CrossSectionRender::CheckLines(SurveyProject& project, const std::vector<CrossSectionLine>& lines,
                                    std::string& error) {
    for (const CrossSectionLine& line : lines) {
        if (!project.Lines().GetProcessedLine(line.index, line.type)) {
            error = "--line: the grid has no line " + LineName(line);
            return false;
        }
    }
    return true;
}

bool CrossSectionRender::RenderAll(SurveyProject& project, const std::vector<CrossSectionLine>& lines,
                                   const std::vector<int>& levels, const std::string& outDir,
                                   std::vector<CrossSectionFigures>& figures, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    // The section works on the project's own lines and settings through pointers, so the project
    // must outlive it.
    CCrossSection section(&project.Lines(), &project.Settings());
    if (!CheckLines(project, lines, error))
        return false;
    for (const CrossSectionLine& line : lines) {
        for (const int level : levels) {
            // A bitmap per image, so that a level without data leaves no earlier image behind.
            KTQCBitmap bitmap;
            section.DrawCrossSection(line.index, line.type,
                                     static_cast<CProcessedGridLine::EProcessLevel>(level), &bitmap, nullptr);
            const std::string name = LineName(line) + " at level " + std::to_string(level);
            // An empty bitmap is the sign that drawing failed, so test it before reading the size
            // below.
            if (!bitmap.GetBitmap()) {
                error = "line " + name + " cannot be processed";
                return false;
            }
            CrossSectionFigures f;
            f.line = line;
            f.level = level;
            f.width = int(bitmap.GetBitmap()->GetWidth());
            f.height = int(bitmap.GetBitmap()->GetHeight());
            f.png = (std::filesystem::path(outDir) /
                     ("xsec_" + LineName(line) + "_L" + std::to_string(level) + ".png"))
                        .string();
            // Save reports failure with a negative result; this is also where a folder that could
            // not be created shows up.
            if (bitmap.Save(f.png.c_str(), "image/png", nullptr) < 0) {
                error = "cannot write " + f.png;
                return false;
            }
            // Appends without clearing, so a caller can gather several runs in one list.
            figures.push_back(f);
        }
    }
    return true;
}

void CrossSectionRender::Print(std::ostream& out, const std::vector<CrossSectionFigures>& figures) {
    if (figures.empty())
        return;
    out << "line  level  traces  rows  file\n";
    char text[64];
    for (const CrossSectionFigures& f : figures) {
        // The widths match the heading's columns. The path is streamed separately because it may
        // be longer than the buffer.
        std::snprintf(text, sizeof text, "%-4s  %5d  %6d  %4d  ", LineName(f.line).c_str(), f.level, f.width,
                      f.height);
        out << text << f.png << "\n";
    }
}
