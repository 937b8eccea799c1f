/*
 * Keeps the histogram of input gaps as number pairs and converts it to and from the
 * comma-separated text in the profile. Load sets the version, which names the profile entry, and
 * fills the pairs through Parse; AddGap then counts, and Save writes the text that Format builds.
 * Without a version nothing is saved, and without pairs nothing is counted.
 */
#include "karvel/runtime/UsageStats.h"

#include "platform/win/CWinAppBase.h"

#include <atomic>
#include <cstdlib>

namespace {

constexpr const char* kSection = "APPCLKSTATS";

// Counts are moved by the clock's worker and read by the report on the UI thread.
std::int32_t LoadCount(const std::int32_t& count) {
    return std::atomic_ref<std::int32_t>(const_cast<std::int32_t&>(count)).load(std::memory_order_relaxed);
}

} // namespace

CUsageStats::~CUsageStats() {
    Save();
}

CString CUsageStats::EntryName(const CString& version) {
    return CString("Ver(") + version + ")";
}

// The text is the number of pairs, then the pairs: "2,5,500,1,0" gives {5, 500} and {1, 0}. At
// least two are needed, the settings pair and one bin. On failure the current pairs stay
// unchanged.
bool CUsageStats::Parse(const char* text) {
    if (!text)
        return false;
    const CString source(text);
    int pos = 0;
    const CString first = source.Tokenize(",", pos);
    if (pos < 0)
        return false;
    const int count = std::atoi(first);
    if (count < 2)
        return false;
    // Grown pair by pair, so a huge count in a damaged text fails on its missing fields.
    std::vector<SPair> pairs;
    for (int i = 0; i < count; ++i) {
        const CString a = source.Tokenize(",", pos);
        if (pos < 0)
            return false;
        const CString b = source.Tokenize(",", pos);
        if (pos < 0)
            return false;
        pairs.push_back(SPair{std::atoi(a), std::atoi(b)});
    }
    m_pairs = std::move(pairs);
    return true;
}

bool CUsageStats::Format(CString& out) const {
    if (m_pairs.empty())
        return false;
    out.Format("%i", static_cast<int>(m_pairs.size()));
    for (const SPair& pair : m_pairs)
        out.AppendFormat(", %i, %i", pair.first, LoadCount(pair.second));
    return true;
}

// A given text is parsed alone, with no fallback; a stored one that does not parse gives way to
// the default.
bool CUsageStats::Load(const char* version, const char* text) {
    if (!version)
        return false;
    m_version = version;
    if (text)
        return Parse(text);
    const CWinAppBase* app = CWinAppBase::Current();
    const CString stored =
        app ? app->GetProfileString(kSection, EntryName(m_version), kDefaultText) : CString(kDefaultText);
    return Parse(stored) || Parse(kDefaultText);
}

bool CUsageStats::Save(const char* text) {
    if (m_version.IsEmpty())
        return false;
    CString stored;
    // A given text replaces the pairs and is stored as it stands; otherwise the current pairs are
    // written.
    if (text) {
        if (!Parse(text))
            return false;
        stored = text;
    } else if (!Format(stored)) {
        return false;
    }
    CWinAppBase* app = CWinAppBase::Current();
    return app && app->WriteProfileString(kSection, EntryName(m_version), stored);
}

int CUsageStats::AddGap(unsigned int milliseconds, bool save) {
    if (m_pairs.empty())
        return -1;
    const auto seconds = static_cast<std::int64_t>(milliseconds / 1000);
    SPair* bin = nullptr;
    for (size_t i = 1; i < m_pairs.size(); ++i) {
        // The last bin whose bound is not above the gap wins, so bounds must ascend: 12700 ms is
        // 12 s and, with the default bins, counts in the bin from 10.
        if (m_pairs[i].first <= seconds)
            bin = &m_pairs[i];
    }
    if (bin)
        std::atomic_ref<std::int32_t>(bin->second).fetch_add(1, std::memory_order_relaxed);
    if (save && !Save())
        return -1;
    // Compared in milliseconds, not in the cut seconds: with threshold 5, 5000 ms still counts as
    // use and 5001 ms does not.
    return static_cast<std::int64_t>(milliseconds) > static_cast<std::int64_t>(m_pairs[0].first) * 1000 ? 1
                                                                                                        : 0;
}

// The pointer goes into the vector and holds only until a successful Parse replaces the pairs.
int CUsageStats::GetBins(const SPair** pairs) const {
    if (pairs)
        *pairs = m_pairs.data();
    return static_cast<int>(m_pairs.size());
}
