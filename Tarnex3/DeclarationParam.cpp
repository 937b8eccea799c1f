/*
 * Keeps a declaration as text and finds its fields by counting line breaks at the time they are
 * asked for. SetDefStr cuts the value out from behind the first '=' and holds it in m_Value, so
 * m_Definition stays fixed while values change. Defaults, list entries and direct input go through
 * SetVal, which picks a check by the type letter and refuses, adjusts or stores the text. The
 * accessors that return text build it in the shared buffer m_Tmp.
 */
#include "Tarnex3/DeclarationParam.h"
#include "Tarnex3/CdpPrcParamText.h"

#include "ktq_utils/NumericText.h"
#include "ktq_utils/Rounding.h"

#include <algorithm>
#include <cstring>

// n counts from 0. Each pass moves start just behind one more line break; the last line has no
// break of its own and runs to the end of the text.
bool CDeclarationParam::Line(int n, std::string* out) const {
    size_t start = 0;
    for (int i = 0; i < n; ++i) {
        start = m_Definition.find('\n', start);
        if (start == std::string::npos)
            return false;
        ++start;
    }
    const size_t end = m_Definition.find('\n', start);
    *out = m_Definition.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return true;
}

void CDeclarationParam::Clear() {
    m_Value.clear();
    m_Definition.clear();
}

bool CDeclarationParam::SetDefStr(const char* definition) {
    m_Definition = definition ? definition : "";
    if (m_Definition.empty() || !std::strchr("CDFLSTl", m_Definition[0])) {
        m_Definition.clear();
        return false;
    }
    m_Value.clear();
    const size_t equals = m_Definition.find('=');
    const size_t end = equals == std::string::npos ? equals : m_Definition.find('\n', equals);
    if (end == std::string::npos)
        return false;
    m_Value = m_Definition.substr(equals + 1, end - equals - 1);
    // Only the characters between '=' and the line break go, so the line stays as "NAME=" and the
    // value can be joined on again later.
    m_Definition.erase(equals + 1, end - equals - 1);
    if (std::count(m_Definition.begin(), m_Definition.end(), '\n') != 8) {
        Clear();
        return false;
    }
    if (SetVal(m_Value.c_str()) != 1) {
        Clear();
        return false;
    }
    return true;
}

// Empty text is refused for each type, 'T' included. A return of 0 leaves the previous value in
// place.
int CDeclarationParam::SetVal(const char* text) {
    if (!text || !*text || m_Definition.empty())
        return 0;
    switch (GetType()) {
    case 'C':
        m_Value = std::string(1, text[0]);
        return text[1] ? -1 : 1;
    case 'D':
    case 'F':
        return SetReal(text);
    case 'L':
    case 'S':
        return SetWhole(text, true);
    case 'l':
        return SetWhole(text, false);
    case 'T':
        m_Value = text;
        return 1;
    default:
        return 0;
    }
}

int CDeclarationParam::SetReal(const std::string& text) {
    double value = 0;
    if (KTQ::IsNotRealNumber(text.c_str(), true, true, &value) != 0)
        return 0;
    // Rounding comes before the limits, so that a limit has the last word. With step 0.5 and
    // maximum 10, "12.34" becomes 12.3, then 10, and the result is -1.
    bool adjusted = !ExactResolution(value);
    std::string limit;
    double bound = 0;
    if (Line(eMinimum, &limit) && KTQ::IsNotRealNumber(limit.c_str(), true, true, &bound) == 0 &&
        bound > value) {
        value = bound;
        adjusted = true;
    }
    // Checked after the minimum, so the maximum wins if the two contradict each other. A limit
    // line that does not parse leaves its side open.
    if (Line(eMaximum, &limit) && KTQ::IsNotRealNumber(limit.c_str(), true, true, &bound) == 0 &&
        bound < value) {
        value = bound;
        adjusted = true;
    }
    const int precision = GetPrecision();
    m_Value = CDPPrc_fixed(value, precision < 0 ? 6 : precision);
    return adjusted ? -1 : 1;
}

int CDeclarationParam::SetWhole(const std::string& text, bool allowMinus) {
    int whole = 0;
    if (KTQ::IsNotWholeNumber(text.c_str(), allowMinus, true, &whole) != 0)
        return 0;
    // A double because ExactResolution rounds in place through a double reference. A 32-bit int
    // fits a double exactly, so the cast back loses nothing.
    double value = whole;
    bool adjusted = !ExactResolution(value);
    std::string limit;
    int bound = 0;
    if (Line(eMinimum, &limit) && KTQ::IsNotWholeNumber(limit.c_str(), allowMinus, true, &bound) == 0 &&
        bound > value) {
        value = bound;
        adjusted = true;
    }
    if (Line(eMaximum, &limit) && KTQ::IsNotWholeNumber(limit.c_str(), allowMinus, true, &bound) == 0 &&
        bound < value) {
        value = bound;
        adjusted = true;
    }
    m_Value = std::to_string(static_cast<int>(value));
    return adjusted ? -1 : 1;
}

int CDeclarationParam::SetToDefault() {
    std::string value;
    if (m_Definition.empty() || !Line(eDefault, &value))
        return 0;
    return SetVal(value.c_str());
}

int CDeclarationParam::SetToListVal(int i) {
    std::string list;
    if (i < 0 || m_Definition.empty() || !Line(eSuggestions, &list) || list.empty())
        return 0;
    // Walks to the entry behind the i-th semicolon: in "10;20;30", i = 2 gives start = 6 and the
    // text "30". An empty entry is refused by SetVal.
    size_t start = 0;
    for (int n = 0; n < i; ++n) {
        start = list.find(';', start);
        if (start == std::string::npos)
            return 0;
        ++start;
    }
    const size_t end = list.find(';', start);
    return SetVal(list.substr(start, end == std::string::npos ? std::string::npos : end - start).c_str());
}

int CDeclarationParam::GetListCount() {
    std::string list;
    if (m_Definition.empty())
        return -1;
    if (!Line(eSuggestions, &list) || list.empty())
        return 0;
    // "10;20;30" has two semicolons and gives 3. A trailing semicolon counts as one more, empty
    // entry.
    return static_cast<int>(std::count(list.begin(), list.end(), ';')) + 1;
}

int CDeclarationParam::GetPrecision() {
    std::string step;
    if (!Line(eStep, &step) || step.empty())
        return -1;
    const size_t point = step.find('.');
    // Counts characters, so trailing zeros matter: "0.5" gives 1, "0.50" gives 2 and "5" gives 0.
    return point == std::string::npos ? 0 : static_cast<int>(step.size() - point - 1);
}

bool CDeclarationParam::ExactResolution(double& value) {
    std::string text;
    double step = 0;
    if (!Line(eStep, &text) || KTQ::IsNotRealNumber(text.c_str(), false, true, &step) != 0 || !(step > 0))
        return true;
    // Only the step's decimals matter, not its multiples: with step 0.5, 1.34 becomes 1.3, not
    // 1.5.
    const double rounded = KTQ::Round(value, GetPrecision());
    const bool unchanged = rounded == value;
    value = rounded;
    return unchanged;
}

const char* CDeclarationParam::GetVal(bool withName) {
    std::string name;
    if (m_Value.empty() || m_Definition.empty())
        return nullptr;
    m_Tmp = withName && Line(eName, &name) ? name + m_Value : m_Value;
    return m_Tmp.c_str();
}

const char* CDeclarationParam::Get(EParamSpec spec) {
    if (m_Definition.empty())
        return nullptr;
    if (spec == eValue)
        return GetVal(false);
    if (!Line(spec, &m_Tmp))
        return nullptr;
    return m_Tmp.c_str();
}

const char* CDeclarationParam::GetDefinition() {
    const size_t equals = m_Definition.find('=');
    if (equals == std::string::npos)
        return nullptr;
    // Works on a copy, so that m_Definition stays free of the value and the next insertion does
    // not add to an old one.
    m_Tmp = m_Definition;
    m_Tmp.insert(equals + 1, m_Value);
    return m_Tmp.c_str();
}

char CDeclarationParam::GetType() const {
    return m_Definition.empty() ? '\0' : m_Definition[0];
}
