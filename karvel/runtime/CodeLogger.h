#pragma once
// Records which traced functions of the program were reached and writes the report, the log
// file, beside the INI file. Entries from earlier log files are read back at start, so the file
// gathers coverage over runs. The level lives in the INI file, section "CODE_LOGGER", key
// "LOG_LEVEL": 0 records no probe, 2 rewrites the file after every probe, any other value
// records probes; the file is read at start and written at exit at every level.

#include "platform/win/CString.h"

#include <ctime>
#include <map>
#include <mutex>
#include <string>

class CUsageClock;

class CCodeLogger {
public:
    // Entries counted as full coverage in the report.
    static constexpr int kCoverageTotal = 320;

    // An empty `logFile` selects the default: the program's name without extension in the INI
    // file's folder (the program folder without an INI path), then " (", the product version
    // without dots, and ").log".
    CCodeLogger(CString iniPath, CString logFile, CUsageClock* clock);
    CCodeLogger(const CCodeLogger&) = delete;
    CCodeLogger& operator=(const CCodeLogger&) = delete;
    // Writes the log file whatever the level.
    ~CCodeLogger();

    // Safe from any thread: the processing of lines runs on a pool of workers.
    void Trace(std::string file, int line, std::string prototype, std::string decoratedName,
               const char* customText);
    // Stores the level and, with an INI path, writes it to the INI file.
    void SetLogLevel(int level);
    int GetLogLevel() const { return m_level; }
    const CString& GetLogPath() const { return m_logPath; }
    // False when the file cannot be written; an existing file is replaced.
    bool WriteLog();
    // Reads an earlier log file; true when there is none or it was read to its end.
    bool LoadLog();
    // Call stacks are not recorded: leaves an empty text.
    void GetStack(char* buffer, int frames, int skip);

private:
    // The date, time and processor clock that the next probe line shows.
    void ReadProbeTime();

    std::mutex m_traceLock;
    std::map<std::string, std::string> m_entries;
    timespec m_probeTick{};
    std::clock_t m_probeTicks = -1;
    std::time_t m_probeSecond = -1;
    std::string m_probeDateTime;
    int m_level = 1;
    CUsageClock* m_clock = nullptr;
    CString m_logPath;
    std::string m_startLine;
    CString m_iniPath;
};

// The one logger of the program; null before start-up makes it and after exit deletes it.
extern CCodeLogger* g_pCodeLogger;

inline void CodeLoggerProbe(const char* file, int line, const char* prototype, const char* name,
                            const char* customText = nullptr) {
    if (g_pCodeLogger)
        g_pCodeLogger->Trace(file, line, prototype, name, customText);
}

// The probe at the top of every traced function; an optional argument is a custom text. The
// prototype is the compiler's signature text (__PRETTY_FUNCTION__). GCC gives no decorated
// (mangled) name at compile time, so the plain function name (__func__) stands in for it.
#define KVL_TRACE(...)                                                                                       \
    CodeLoggerProbe(__FILE__, __LINE__, __PRETTY_FUNCTION__, __func__ __VA_OPT__(, ) __VA_ARGS__)
