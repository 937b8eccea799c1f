#pragma once
// The usage histogram of one program version: pair 0 holds the threshold in seconds and the
// sampling interval in milliseconds, pairs 1 to n - 1 a bin's lower bound in seconds and its
// count. Kept in the application's profile, section "APPCLKSTATS", entry "Ver(<version>)".

#include "platform/win/CString.h"

#include <cstdint>
#include <vector>

class CUsageStats {
public:
    struct SPair {
        std::int32_t first;
        std::int32_t second;
    };

    static constexpr const char* kDefaultText =
        "11,5,500,1,0,5,0,10,0,30,0,60,0,120,0,300,0,600,0,1800,0,3600,0";

    CUsageStats() = default;
    CUsageStats(const CUsageStats&) = delete;
    CUsageStats& operator=(const CUsageStats&) = delete;
    ~CUsageStats();

    bool Parse(const char* text);
    bool Format(CString& out) const;
    bool Load(const char* version, const char* text = nullptr);
    bool Save(const char* text = nullptr);
    // Counts a gap in its bin; 1 when it is longer than the threshold, 0 when it counts as
    // use, -1 without pairs or when the requested save fails.
    int AddGap(unsigned int milliseconds, bool save);
    int GetBins(const SPair** pairs) const;

    static CString EntryName(const CString& version);

private:
    CString m_version;
    std::vector<SPair> m_pairs;
};
