/*
 * Loads a palette from a text file and maps signed sample values to its colours. Load fills the
 * palette; SetRange and SetSensitivityContrast change the mapping, and all three end in
 * UpdateThresholds, which derives the thresholds, slopes and zero colour that GetColor reads.
 * DrawColorBar and RenderBlock ask GetColor for one colour per pixel and hand the bitmap whole
 * columns. zeroColor and lastColor point into the palette, so they must be renewed or cleared
 * whenever it is replaced.
 */
#include "karvel/data/CColorMap.h"

#include "karvel/runtime/CodeLogger.h"
#include "karvel/runtime/ProgramFolder.h"
#include "platform/gui/AfxMessageBox.h"
#include "platform/win/CFileException.h"
#include "platform/win/WinFile.h"
#include "platform/win/WinPath.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <locale.h>
#include <new>
#include <strings.h>
#include <vector>

namespace {

// What every value shows while no palette is loaded: the colour of a new bitmap.
constexpr COLORREF noPaletteColor = RGB(255, 255, 255);

const char* const fileFormatHint =
    "\n\nThe colour map file must have a description line followed by lines with "
    "red, green, and blue values seperated by commas, where values are on "
    "range 0 to 1 inclusive.";
const char* const noColourHint =
    "\n\nThe colour map file must have a description line followed by lines with "
    "red, gree, and blue values seperatred by commas, where values are on range 0 "
    "to 1 inclusive.";

// The cause of a failed open as the framework reports it: a missing file in an existing
// folder is "file not found", a missing folder is "bad path", a folder is no file.
int OpenFailureCause(const std::string& path, int error) {
    if (error != ENOENT)
        return CFileException::ErrnoToException(error);
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // A bare file name has an empty parent, meaning the current folder, which counts as existing.
    // The error_code form keeps an unreadable path from throwing.
    const bool folderExists = parent.empty() || std::filesystem::is_directory(parent, ec);
    return folderExists ? CFileException::fileNotFound : CFileException::badPath;
}

// Opens a colour-map file in text mode; on failure null and the cause.
FILE* OpenText(const CString& path, int& cause) {
    const std::string native = WinPath::Resolve(path);
    std::error_code ec;
    // On POSIX systems opening a folder for reading can succeed and fail only at the first read,
    // so it is ruled out beforehand.
    if (std::filesystem::is_directory(native, ec)) {
        cause = CFileException::accessDenied;
        return nullptr;
    }
    errno = 0;
    FILE* file = WinFile::Open(path, "r");
    if (!file)
        cause = OpenFailureCause(native, errno);
    return file;
}

bool EndsInCmp(const char* name) {
    const std::size_t length = std::strlen(name);
    return length >= 4 && strcasecmp(name + length - 4, ".cmp") == 0;
}

// Reads one line without its line end; false at the end of the file or on a read error, whose
// cause is then left in `cause` (none at the end of the file).
bool ReadLine(FILE* file, std::string& line, int& cause) {
    char* buffer = nullptr;
    std::size_t capacity = 0;
    errno = 0;
    const ssize_t length = getline(&buffer, &capacity, file);
    // Saved at once, because the calls that follow may change errno.
    const int error = errno;
    if (length >= 0)
        line.assign(buffer, std::size_t(length) - (length > 0 && buffer[length - 1] == '\n' ? 1 : 0));
    // getline can allocate the buffer even when it fails, so it is freed on both ways.
    std::free(buffer);
    if (length < 0 && std::ferror(file))
        cause = error ? CFileException::ErrnoToException(error) : CFileException::genericException;
    return length >= 0;
}

} // namespace

CColorMap::CColorMap() {
    KVL_TRACE();
}

CColorMap::~CColorMap() {
    KVL_TRACE();
    FreePalette();
}

// Shared end of the failed loads: tells the user, forgets the file name and passes the code on, so
// callers can return its result directly.
int CColorMap::Fail(int code, const CString& message) {
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    fileName.Empty();
    return code;
}

// Tries the requested file, then, if it was merely not found, the default name in the colour map
// folder, and at last a .cmp file from that folder. Returns 0, -201 when nothing opened, -202 for
// a read error, -203 without colours and -9999 without memory. The new colours are gathered in a
// vector first, so the first three failures leave the previous palette in place.
int CColorMap::Load(const char* path, const char* defaultName) {
    KVL_TRACE();
    const CString requested = path ? path : "";
    fileName = requested;
    int cause = CFileException::none;
    FILE* file = OpenText(requested, cause);
    if (!file) {
        CString folder;
        GetColourMapFolder(folder);
        if (cause == CFileException::fileNotFound) {
            const CString candidate = folder + (defaultName ? defaultName : "bone.cmp");
            file = OpenText(candidate, cause);
            if (file)
                fileName = candidate;
        }
        if (!file) {
            const std::string listed = WinPath::Resolve(folder);
            DIR* dir = opendir(listed.c_str());
            if (!dir) {
                CString message;
                message.Format("An error occurred opening a colour map file: could not open directory %s\n",
                               folder.GetString());
                return Fail(-201, message);
            }
            CString candidate;
            // readdir gives no particular order, so which of several colour maps is taken does not
            // follow their names.
            while (const dirent* entry = readdir(dir)) {
                if (EndsInCmp(entry->d_name)) {
                    candidate = folder + entry->d_name;
                    break;
                }
            }
            closedir(dir);
            if (!candidate.IsEmpty())
                file = OpenText(candidate, cause);
            if (!file) {
                CString message;
                message.Format(
                    "An error occurred opening colour map file: \n%s\nError = %u\nOperation aborted.",
                    requested.GetString(), unsigned(cause));
                return Fail(-201, message);
            }
            fileName = candidate;
        }
    }

    std::string line;
    int readCause = CFileException::none;
    description = ReadLine(file, line, readCause) ? line.c_str() : "";
    std::vector<COLORREF> colours;
    bool outOfMemory = false;
    // Running out of memory is only noted here, so that the file is closed before the message
    // appears.
    try {
        // Each line after the description adds one colour, whatever it contains; a blank one reads
        // as black.
        while (readCause == CFileException::none && ReadLine(file, line, readCause))
            colours.push_back(ParseColorLine(line.c_str()));
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    std::fclose(file);
    if (readCause != CFileException::none) {
        CString message;
        message.Format("An error occurred reading colour map file:\n%s\nError = %u\nOperation aborted.%s",
                       fileName.GetString(), unsigned(readCause), fileFormatHint);
        return Fail(-202, message);
    }
    if (!outOfMemory && colours.empty()) {
        CString message;
        message.Format("An error occurred reading colour map file:\n%s\nError = No RGB triplets "
                       "found.\nOperation aborted.%s",
                       fileName.GetString(), noColourHint);
        return Fail(-203, message);
    }
    // The size test must come before the cast to int. The colours are known not to be empty here,
    // so AllocatePalette gets a count of at least 1.
    if (outOfMemory || colours.size() > std::size_t(INT32_MAX) || AllocatePalette(int(colours.size())) != 0) {
        FreePalette();
        CString message;
        message.Format("A memory allocation error occured while loading colour map file:\n%s\nOperation "
                       "aborted.\nIt is recommended you save your work under a new filename and restart "
                       "application.",
                       fileName.GetString());
        return Fail(-9999, message);
    }
    std::copy(colours.begin(), colours.end(), palette);
    UpdateThresholds();
    return 0;
}

// The old palette is gone even when this fails. On success the entries are still uninitialised and
// zeroColor is null; the caller has to fill the palette and then call UpdateThresholds.
int CColorMap::AllocatePalette(int count) {
    KVL_TRACE();
    FreePalette();
    palette = new (std::nothrow) COLORREF[std::size_t(count)];
    if (!palette)
        return -9999;
    lastIndex = count - 1;
    lastColor = palette + lastIndex;
    return 0;
}

// Returns to the unloaded state, in which GetColor answers white for every value. Calling it again
// is harmless, since deleting null does nothing.
void CColorMap::FreePalette() {
    delete[] palette;
    palette = nullptr;
    lastColor = nullptr;
    // The zero colour points into the palette too.
    zeroColor = nullptr;
    lastIndex = -1;
}

COLORREF CColorMap::ParseColorLine(const char* line) {
    // A missing comma makes a component repeat the one before it.
    const char* red = line;
    const char* comma = std::strchr(red, ',');
    const char* green = comma ? comma + 1 : red;
    comma = std::strchr(green, ',');
    const char* blue = comma ? comma + 1 : green;
    // "0.5,1" gives 128, 255, 255: blue finds no second comma and reads the green text again. Each
    // number ends at its comma because strtod stops there.
    return RGB(ColorComponent(red), ColorComponent(green), ColorComponent(blue));
}

BYTE CColorMap::ColorComponent(const char* text) {
    // Colour files are written with a decimal point whatever the user's locale.
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
    // Rounds to the nearest step: 0.5 becomes 128, and 1.5 becomes 383, which is cut to 255 below.
    const double value = std::floor(strtod_l(text, nullptr, cLocale) * 255.0 + 0.5);
    // NaN fails both tests and reads as 0.
    if (!(value > 0.0))
        return 0;
    return value >= 255.0 ? 255 : BYTE(value);
}

void CColorMap::SetRange(int min, int max) {
    KVL_TRACE();
    // A range that does not reach from 0 or below to above 0 is ignored. This keeps the zero
    // position inside the palette, which UpdateThresholds relies on when it forms zeroColor.
    if (min > 0 || max <= 0)
        return;
    this->min = min;
    this->max = max;
    UpdateThresholds();
}

// Both settings stay within 0 to 100. With relative set, the given numbers are added to the
// current ones. The resulting values are written back through the pointers, and a null pointer
// leaves its setting alone.
void CColorMap::SetSensitivityContrast(int* sensitivity, int* contrast, bool relative) {
    KVL_TRACE();
    const auto apply = [relative](int* given, int& current) {
        if (!given)
            return;
        // Summed in 64 bits, so a large relative step is clamped instead of overflowing int.
        const std::int64_t wanted = relative ? std::int64_t(current) + *given : *given;
        current = int(std::clamp<std::int64_t>(wanted, 0, 100));
        *given = current;
    };
    apply(sensitivity, this->sensitivity);
    apply(contrast, this->contrast);
    UpdateThresholds();
}

void CColorMap::SetSensitivityContrastV(int sensitivity, int contrast, bool relative) {
    KVL_TRACE();
    SetSensitivityContrast(&sensitivity, &contrast, relative);
}

// Where value 0 falls, in palette entries from the start: the range -32768 to 32767 over 256
// colours gives 32768 * 256 / 65536 = 128.
double CColorMap::GetZeroPosition() const {
    const double n = lastIndex + 1;
    return -double(min) * n / (double(max) - double(min) + 1.0);
}

// Values from t1 to t2 show the zero colour, t0 and below the first colour, t3 and above the last,
// with a ramp on either side between. Must run after any change of palette, range, sensitivity or
// contrast. Higher sensitivity narrows the zero band; higher contrast pulls t0 and t3 towards it.
void CColorMap::UpdateThresholds() {
    // With no palette or a single colour there is nothing to scale; the null zeroColor tells
    // GetColor not to use the thresholds.
    if (!palette || lastIndex == 0) {
        zeroColor = nullptr;
        return;
    }
    const double n = lastIndex + 1;
    const double zeroPos = GetZeroPosition();
    zeroColor = palette + int(std::floor(zeroPos));
    t0 = min;
    t1 = 0;
    t2 = 0;
    t3 = max;
    const double s = contrast / 100.0;
    const double c = (100 - sensitivity) / 100.0;
    if (min < 0) {
        // With range -100 to 100, sensitivity 90 and contrast 50, c is 0.1 and s is 0.5: t1 =
        // floor(-9.5) = -10 and t0 = floor(-99.5 + 45) = -55. The upper side gives t2 = 10 and t3
        // = 55.
        t1 = int(std::floor(0.5 + min * c));
        t0 = int(std::floor((0.5 + min) - (min - t1) * s));
    }
    if (max > 0) {
        t2 = int(std::floor(0.5 + max * c));
        t3 = int(std::floor((0.5 + max) - (max - t2) * s));
    }
    // Without a lower band the slope is never used.
    lowerSlope = t1 > t0 ? zeroPos / (t1 - t0) : 0.0;
    // The added 1 keeps the divisor above 0 when contrast 100 brings t3 down to t2.
    upperSlope = (n - zeroPos) / (t3 - t2 + 1.0);
}

// The pointer returned usually aims into the palette and is valid only until that is freed or
// reloaded.
const COLORREF* CColorMap::GetColor(int value) const {
    // Only a palette of two or more colours has a zero colour.
    if (!zeroColor)
        return palette ? palette : &noPaletteColor;
    if (value <= t2) {
        if (value >= t1)
            return zeroColor;
        if (value <= t0)
            return palette;
        // With 256 colours and the thresholds -55, -10, 10 and 55, the slope is 127.36 / 45 =
        // 2.83, so value -45 takes entry 28.
        return palette + int(lowerSlope * (value - t0));
    }
    if (value >= t3)
        return lastColor;
    // Counted down from the last colour: with the same thresholds the slope is 128.64 / 46 = 2.80,
    // and value 45 takes entry 255 - 27 = 228.
    return palette + (lastIndex - int(upperSlope * (t3 - value)));
}

void CColorMap::DrawColorBar(KTQCBitmap* bitmap, bool vertical) {
    KVL_TRACE();
    if (!bitmap || !bitmap->GetBitmap())
        return;
    const int width = int(bitmap->GetBitmap()->GetWidth());
    const int height = int(bitmap->GetBitmap()->GetHeight());
    // A bar one pixel long shows the lower end of the range.
    const double span = double(max) - double(min);
    // The first and last pixels fall exactly on min and max: 5 pixels over -100 to 100 step by 50.
    // The other direction keeps step 0, so the colour does not change across the bar.
    const double stepX = !vertical && width > 1 ? span / (width - 1) : 0.0;
    const double stepY = vertical && height > 1 ? span / (height - 1) : 0.0;
    std::vector<COLORREF> column(static_cast<std::size_t>(height));
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y)
            column[std::size_t(y)] = *GetColor(int(std::floor(min + 0.5 + stepX * x + stepY * y)));
        bitmap->SetColumn(x, height, column.data());
    }
}

// Draws one plane of 16-bit samples, axis 0 across and axis 1 down the column, at the first index
// of axis 2. Given axes replace the view's own ranges and strides. The seek moves the position of
// data itself.
void CColorMap::RenderBlock(KTQCBitmap* bitmap, BrixDataPtr* data, const BrixAxisRange* axes, HWND window) {
    KVL_TRACE();
    if (!bitmap || !data || !data->block)
        return;
    const BrixAxisRange* records = axes ? axes : data->view.axis;
    const std::int64_t width = std::int64_t(records[0].last) - records[0].first + 1;
    const std::int64_t height = std::int64_t(records[1].last) - records[1].first + 1;
    // An empty rectangle, or one wider than a bitmap can be, draws nothing.
    if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX)
        return;
    if (!BrixSeek(data, records[0].first, records[1].first, records[2].first))
        return;
    // Every sample walked must lie inside the block; the walk is linear in x and y, so the
    // four corners decide.
    const std::int64_t start = data->element - data->block->buffer;
    for (const std::int64_t x : {std::int64_t(0), width - 1})
        for (const std::int64_t y : {std::int64_t(0), height - 1}) {
            // Strides may be negative, so both ends of the block are tested; the 2 is the size of
            // one sample.
            const std::int64_t offset = start + x * records[0].stride + y * records[1].stride;
            if (offset < 0 || offset + 2 > data->block->bytes)
                return;
        }
    // Created only after the checks, so a refused request leaves the bitmap as it was.
    if (bitmap->Create(int(width), int(height), window) != 0)
        return;
    std::vector<COLORREF> column(static_cast<std::size_t>(height));
    for (std::int64_t x = 0; x < width; ++x) {
        const char* top = data->block->buffer + start + x * records[0].stride;
        for (std::int64_t y = 0; y < height; ++y) {
            int16_t sample;
            // Copied bytewise because the strides need not keep samples aligned for int16_t.
            std::memcpy(&sample, top + y * records[1].stride, sizeof sample);
            column[std::size_t(y)] = *GetColor(sample);
        }
        bitmap->SetColumn(int(x), int(height), column.data());
    }
}
