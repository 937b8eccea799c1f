/*
 * Keeps one report line per probed source position in a sorted map and writes the map out as the
 * log file. The constructor settles the level and path and loads the earlier report; Trace then
 * adds or replaces entries, and WriteLog rewrites the whole file, after each probe at level 2 and
 * once more from the destructor. LoadLog depends on the exact layout WriteLog produces, so the two
 * must change together. The usage clock is not owned and must outlive the logger, whose destructor
 * still asks it for figures.
 */
#include "karvel/runtime/CodeLogger.h"

#include "karvel/runtime/UsageClock.h"
#include "karvel/runtime/VersionInfo.h"

#include "platform/win/KnownFolders.h"
#include "platform/win/PrivateProfile.h"
#include "platform/win/WinFile.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <locale>
#include <sstream>

CCodeLogger* g_pCodeLogger = nullptr;

namespace {

constexpr const char* kSection = "CODE_LOGGER";
constexpr const char* kKey = "LOG_LEVEL";
constexpr int kStackSize = 60;

// "2012-05-07, 14:03:09" in local time.
std::string LocalDateTime(std::time_t now = std::time(nullptr)) {
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%d-%02d-%02d, %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

// Beside the INI file, where the user's own files are; without one, the program folder.
CString DefaultLogPath(const CString& iniPath) {
    // Product version 1.2.3 gives "name (123).log". When the version cannot be loaded the text
    // stays empty and the name ends in " ().log".
    CString version;
    CVersionInfo info;
    if (info.Load() >= 0)
        info.GetString("ProductVersion", version);
    version.Remove('.');
    const std::string name = std::filesystem::path(KnownFolders::ProgramPath()).stem().string();
    const std::filesystem::path ini = iniPath.GetString();
    const std::string folder =
        ini.has_parent_path() ? ini.parent_path().string() + "/" : KnownFolders::ProgramFolder();
    return CString(folder + name + " (") + version + ").log";
}

// 1 with a line (its end removed), 0 at the end of the file, -1 on a read error.
int ReadLine(FILE* file, std::string& line) {
    line.clear();
    int c = 0;
    while ((c = std::fgetc(file)) != EOF) {
        if (c == '\n')
            return 1;
        line += static_cast<char>(c);
    }
    if (std::ferror(file))
        return -1;
    // A last line without a line end still counts as a line; the next call then returns 0.
    return line.empty() ? 0 : 1;
}

} // namespace

CCodeLogger::CCodeLogger(CString iniPath, CString logFile, CUsageClock* clock)
    : m_clock(clock), m_iniPath(iniPath) {
    // SetLogLevel also writes the level back, so a missing key appears in the INI file as 1.
    if (!m_iniPath.IsEmpty())
        SetLogLevel(static_cast<int>(GetPrivateProfileInt(kSection, kKey, 1, m_iniPath)));
    m_logPath = logFile.IsEmpty() ? DefaultLogPath(m_iniPath) : logFile;
    // Must come before LoadLog, which replaces it with the start line of an earlier log; the
    // report's start time thus stays that of the first run.
    m_startLine = "Start Time, " + LocalDateTime();
    LoadLog();
}

CCodeLogger::~CCodeLogger() {
    WriteLog();
}

void CCodeLogger::Trace(std::string file, int line, std::string prototype, std::string decoratedName,
                        const char* customText) {
    if (m_level == 0)
        return;
    // Without a separator find_last_of returns npos, and npos + 1 wraps to 0, which keeps the
    // whole name.
    const std::string name = file.substr(file.find_last_of("\\/") + 1);
    char number[16];
    // Padding to five places makes the map's text order follow line numbers within a file: ":
    // 42" sorts before ":  137".
    std::snprintf(number, sizeof number, ":%5d", line);
    const std::string key = name + number;
    char stack[kStackSize + 1];
    GetStack(stack, 0, 0);
    // Guards the probe time fields, the map and the level 2 write. WriteLog takes no lock of its
    // own, and must not take this one, since the mutex is not recursive.
    const std::lock_guard<std::mutex> hold(m_traceLock);
    ReadProbeTime();
    std::string text = key + ", " + m_probeDateTime + ", " + std::to_string(m_probeTicks) + ", " + prototype +
                       ", " + decoratedName + ", " + stack;
    if (customText)
        text += std::string(", ") + customText;
    // A repeated probe replaces its line, so the map's size counts distinct positions and each
    // line shows the latest hit.
    m_entries[key] = std::move(text);
    if (m_level == 2)
        WriteLog();
}

void CCodeLogger::ReadProbeTime() {
    // Probes come by the thousand per second (small accessors of every line); the processor clock
    // sums the time of every thread and costs a system call, so the time and the clock are read
    // once per tick of the coarse clock (a few milliseconds) and the date text once per second.
    timespec tick{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &tick);
    // The initial -1 in m_probeTicks forces a reading at the first probe.
    if (m_probeTicks >= 0 && tick.tv_sec == m_probeTick.tv_sec && tick.tv_nsec == m_probeTick.tv_nsec)
        return;
    m_probeTick = tick;
    m_probeTicks = std::clock();
    const std::time_t now = std::time(nullptr);
    if (now == m_probeSecond)
        return;
    m_probeSecond = now;
    m_probeDateTime = LocalDateTime(now);
}

void CCodeLogger::SetLogLevel(int level) {
    m_level = level;
    if (m_iniPath.IsEmpty())
        return;
    CString value;
    value.Format("%d", level);
    WritePrivateProfileString(kSection, kKey, value, m_iniPath);
}

bool CCodeLogger::WriteLog() {
    FILE* file = WinFile::Open(m_logPath, "w");
    if (!file)
        return false;
    // The classic locale keeps a decimal point and ungrouped digits whatever the global locale.
    // Precision 4 means significant digits: 47 of 320 entries is 14.6875 and prints as 14.69%.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(4);
    out << m_startLine << '\n';
    out << "End Time, " << LocalDateTime() << '\n';
    out << "Code Coverage, " << static_cast<double>(m_entries.size()) / kCoverageTotal * 100 << "%, "
        << m_entries.size() << " out of " << kCoverageTotal << '\n';
    out << "AppClock";
    if (m_clock)
        out << ", " << m_clock->GetTotalSeconds(true);
    out << "\nAppStats";
    if (m_clock) {
        CString stats;
        m_clock->GetStatsText(stats);
        out << ", " << stats.GetString();
    }
    out << "\n\nFilename:Line Number, Date, Time, CPU Clock, Function Prototype, Decorated Function Name, "
           "Stack, Custom String (Optional)\n";
    for (const auto& entry : m_entries)
        out << entry.second << '\n';
    const std::string text = out.str();
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose stands first so that the file is closed even after a short write; it also reports
    // data that fails only when the buffer is flushed.
    return std::fclose(file) == 0 && written;
}

bool CCodeLogger::LoadLog() {
    FILE* file = WinFile::Open(m_logPath, "r");
    if (!file)
        return true;
    std::string line;
    const bool started = ReadLine(file, line) == 1;
    m_startLine = started ? line : std::string();
    bool headed = started;
    // The six lines are End Time, Code Coverage, AppClock, AppStats, the blank line and the column
    // titles. A header line added in WriteLog needs this count raised, or the titles would be
    // loaded as an entry.
    for (int skipped = 0; headed && skipped < 6; ++skipped)
        headed = ReadLine(file, line) == 1;
    int result = headed ? ReadLine(file, line) : -1;
    // The text before the first comma is the key Trace builds, so a probe of this run replaces the
    // loaded line for the same position.
    for (; result == 1; result = ReadLine(file, line))
        m_entries[line.substr(0, line.find(','))] = line;
    std::fclose(file);
    // A file that ends inside its header gives false, as does a read error; entries read before
    // the error stay in the map.
    return headed && result == 0;
}

void CCodeLogger::GetStack(char* buffer, int, int) {
    buffer[0] = '\0';
}
