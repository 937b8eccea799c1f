/*
 * Reads two dates from a project's XML, that of the job and that of the data's creation, and gives
 * the earlier as text. DateAt finds an attribute and ParseDate checks it; a missing or malformed
 * date counts as absent, so one good date is enough.
 */
#include "karvel/doc/CollectionDate.h"

#include <chrono>
#include <optional>

namespace {

// Digits at [first, first + count) of the text; nothing when one of them is no digit.
std::optional<int> Digits(const CString& text, int first, int count) {
    // The caller makes sure that the range lies within the text.
    int value = 0;
    for (int i = first; i < first + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Year at 0, month at 5, day at 8, as in 2009-06-01 with or without a time after it.
std::optional<std::chrono::year_month_day> ParseDate(const CString& text) {
    // Ten characters cover the last index read, 9. The separators are not checked, so 2009/06/01
    // passes too.
    if (text.GetLength() < 10)
        return std::nullopt;
    const std::optional<int> year = Digits(text, 0, 4);
    const std::optional<int> month = Digits(text, 5, 2);
    const std::optional<int> day = Digits(text, 8, 2);
    if (!year || !month || !day)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(unsigned(*month)),
                                           std::chrono::day(unsigned(*day))};
    // Rejects dates the calendar lacks, such as 2009-02-30.
    if (!date.ok())
        return std::nullopt;
    return date;
}

std::optional<std::chrono::year_month_day> DateAt(KTQ::CQSFXmlFile& xml, const char* parent,
                                                  const char* child) {
    // Starts at the root because the lookup before may have left the position deep in another
    // branch.
    xml.GotoRootNode();
    CString text;
    if (!xml.GotoChildNode(parent, 0) || !xml.GotoChildNode(child, 0) || !xml.GetNodeAttribute("date", text))
        return std::nullopt;
    return ParseDate(text);
}

} // namespace

bool ReadCollectionDate(KTQ::CQSFXmlFile& xml, CString& out) {
    xml.PushPosition();
    const auto job = DateAt(xml, "SiteDefinition", "Job");
    const auto created = DateAt(xml, "Data", "CreatedBy");
    // Restored before any return, so the caller's position survives a failure as well.
    xml.PopPosition();
    if (!job && !created)
        return false;
    std::chrono::year_month_day date = job ? *job : *created;
    // A job of 2009-06-03 with data created on 2009-06-01 gives 2009-06-01.
    if (job && created && *created < *job)
        date = *created;
    out.Format("%04d-%02u-%02u", int(date.year()), unsigned(date.month()), unsigned(date.day()));
    return true;
}
