/*
 * Runs command-line tools on exported files and turns their answers into plain values. Where a
 * tool prints text, Between cuts out the part after a label and Numbers parses it; where it emits
 * file contents, its standard output goes straight to a file. For the readers that return an
 * optional, a non-zero exit code means nothing is returned, while a label that is not found only
 * leaves its field empty or zero. A picture read by DecodePng can be handed to FindPicture to look
 * for it in a screenshot.
 */
#include "harness/ExportReaders.h"

#include "harness/Subprocess.h"

#include "common/TempFolder.h"

#include <algorithm>
#include <regex>
#include <sstream>

namespace {

// Uses the first occurrence of the label, which must match to the character, spaces included. When
// the closing character is missing, the length becomes so large that substr simply takes the rest
// of the text.
std::string Between(const std::string& text, const std::string& from, char to) {
    const std::size_t start = text.find(from);
    if (start == std::string::npos)
        return "";
    const std::size_t begin = start + from.size();
    return text.substr(begin, text.find(to, begin) - begin);
}

// Splits at white space and keeps the words that begin with a number, so "595.276 x 841.89 pts"
// gives 595.276 and 841.89.
std::vector<double> Numbers(const std::string& text) {
    std::vector<double> numbers;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        std::istringstream one(word);
        double value = 0;
        if (one >> value)
            numbers.push_back(value);
    }
    return numbers;
}

} // namespace

std::optional<RasterInfo> ReadRasterInfo(const std::string& source) {
    const ToolResult result = RunTool({"gdalinfo", "-json", source});
    if (result.exitCode != 0)
        return std::nullopt;
    RasterInfo info;
    info.driver = Between(result.output, "\"driverShortName\":\"", '"');
    std::string size = Between(result.output, "\"size\":[", ']');
    // Numbers splits at white space only: "512,256" would stay one word and give just 512.
    std::replace(size.begin(), size.end(), ',', ' ');
    const std::vector<double> sizes = Numbers(size);
    if (sizes.size() == 2) {
        info.width = int(sizes[0]);
        info.height = int(sizes[1]);
    }
    std::string transform = Between(result.output, "\"geoTransform\":[", ']');
    std::replace(transform.begin(), transform.end(), ',', ' ');
    info.geoTransform = Numbers(transform);
    return info;
}

std::vector<RasterCell> ReadRasterCells(const std::string& source, int band) {
    // GDAL's /vsistdout/ sends the cells to standard output, and -q keeps progress messages from
    // mixing with them. The output holds a line of text for each cell, hence the longer time
    // limit.
    const ToolResult result =
        RunTool({"gdal_translate", "-q", "-of", "XYZ", "-b", std::to_string(band), source, "/vsistdout/"}, {},
                std::chrono::minutes(2));
    std::vector<RasterCell> cells;
    if (result.exitCode != 0)
        return cells;
    std::istringstream in(result.output);
    // Reading stops at the first text that does not complete a cell of three numbers.
    for (RasterCell cell; in >> cell.x >> cell.y >> cell.value;)
        cells.push_back(cell);
    return cells;
}

std::string Hdf4DataSetSource(const std::filesystem::path& file) {
    // The quotes keep a path with colons in one piece; the final 0 is the index of the data set,
    // the same one ReadSdsHeader asks for with -i 0.
    return "HDF4_SDS:UNKNOWN:\"" + file.string() + "\":0";
}

std::optional<SdsHeader> ReadSdsHeader(const std::filesystem::path& file) {
    const ToolResult result = RunTool({"hdp", "dumpsds", "-i", "0", "-h", file.string()});
    if (result.exitCode != 0)
        return std::nullopt;
    SdsHeader header;
    const std::string& text = result.output;
    header.name = Between(text, "Variable Name = ", '\n');
    header.type = Between(text, "Type= ", '\n');
    header.rank = std::atoi(Between(text, "Rank = ", '\n').c_str());
    // The \s+ also matches a line break, so the size may stand on the line below the name.
    static const std::regex dimension(R"(Dim\d+: Name=(\S+)\s+Size = (\d+))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), dimension); it != std::sregex_iterator();
         ++it)
        header.dimensions.push_back({(*it)[1].str(), std::stoi((*it)[2].str())});
    return header;
}

std::vector<double> ReadSdsValues(const std::filesystem::path& file, const std::string& name) {
    // With -d hdp prints the data without the header, whose digits Numbers would otherwise take
    // for values.
    const ToolResult result = RunTool({"hdp", "dumpsds", "-n", name, "-d", file.string()});
    return result.exitCode == 0 ? Numbers(result.output) : std::vector<double>{};
}

bool ZipTestsClean(const std::filesystem::path& archive) {
    // unzip also exits non-zero on mere warnings, so these count as a failure too.
    return RunTool({"unzip", "-tq", archive.string()}).exitCode == 0;
}

std::vector<std::string> ZipEntries(const std::filesystem::path& archive) {
    std::vector<std::string> entries;
    std::istringstream in(RunTool({"unzip", "-Z1", archive.string()}).output);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            entries.push_back(line);
    return entries;
}

bool ExtractZipEntry(const std::filesystem::path& archive, const std::string& entry,
                     const std::filesystem::path& target) {
    // With -p unzip writes only the entry's bytes to standard output, which is directed into the
    // target; no exit code within 30 seconds counts as a failure.
    Subprocess unzip({"unzip", "-p", archive.string(), entry}, {}, target.string(), -1, std::string());
    return unzip.WaitForExit(std::chrono::seconds(30)).value_or(-1) == 0;
}

bool XmlWellFormed(const std::filesystem::path& file) {
    return RunTool({"xmllint", "--noout", file.string()}).exitCode == 0;
}

std::optional<PdfFacts> ReadPdfFacts(const std::filesystem::path& file) {
    const ToolResult result = RunTool({"pdfinfo", file.string()});
    if (result.exitCode != 0)
        return std::nullopt;
    PdfFacts facts;
    // atoi skips the spaces that pad the value, and gives 0 when the label is missing.
    facts.pages = std::atoi(Between(result.output, "Pages:", '\n').c_str());
    const std::vector<double> size = Numbers(Between(result.output, "Page size:", '\n'));
    if (size.size() >= 2) {
        facts.width = size[0];
        facts.height = size[1];
    }
    return facts;
}

std::string ReadPdfPageText(const std::filesystem::path& file, int page) {
    // The same number as first and last page limits the text to that page; the closing "-" sends
    // it to standard output.
    const std::string number = std::to_string(page);
    return RunTool({"pdftotext", "-layout", "-f", number, "-l", number, file.string(), "-"}).output;
}

DecodedImage DecodePng(const std::filesystem::path& file) {
    // Declared outside the inner block, so the folder outlives both the conversion and the reading
    // of its result.
    const TempFolder scratch;
    const std::filesystem::path pnm = scratch.dir() / "picture.pnm";
    {
        Subprocess convert({"pngtopnm", file.string()}, {}, pnm.string(), -1, std::string());
        if (convert.WaitForExit(std::chrono::seconds(30)).value_or(-1) != 0)
            return DecodedImage{};
    }
    return ReadPnmFile(pnm);
}

std::optional<std::pair<int, int>> FindPicture(const DecodedImage& screenshot, const DecodedImage& picture) {
    // An empty picture has no pixel at (0, 0) for the scan below to compare.
    if (picture.width == 0 || picture.width > screenshot.width || picture.height > screenshot.height)
        return std::nullopt;
    // Gives up at the first differing pixel, so most wrong positions cost little.
    auto matchesAt = [&](int left, int top) {
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (screenshot.At(left + x, top + y) != picture.At(x, y))
                    return false;
        return true;
    };
    // The bounds include the last position that fits: a picture as wide as the screenshot is tried
    // at left = 0 alone. Of several matches the topmost is returned, and the leftmost within that
    // row.
    for (int top = 0; top + picture.height <= screenshot.height; ++top)
        for (int left = 0; left + picture.width <= screenshot.width; ++left)
            if (screenshot.At(left, top) == picture.At(0, 0) && matchesAt(left, top))
                return std::pair{left, top};
    return std::nullopt;
}
