/*
 * Folds a tag and a series of named values into one running 64-bit hash. Each setter turns its
 * value into text and passes it with its name to Add, so the order of the calls counts as much as
 * the values do. Digest only prints the state and leaves it open for more.
 */
#include "karvel/data/LevelKey.h"

#include <cstdio>
#include <cstring>

namespace {

// FNV-1a, 64 bits.
constexpr uint64_t kOffsetBasis = 0xcbf29ce484222325ULL;
constexpr uint64_t kPrime = 0x100000001b3ULL;

uint64_t Hash(uint64_t hash, const char* text) {
    // The terminating zero goes in too: "ab" + "c" differs from "a" + "bc".
    const size_t n = std::strlen(text) + 1;
    for (size_t i = 0; i < n; ++i) {
        hash ^= static_cast<unsigned char>(text[i]);
        hash *= kPrime;
    }
    return hash;
}

CString Formatted(const char* format, double value) {
    CString text;
    text.Format(format, value);
    return text;
}

} // namespace

CLevelKey::CLevelKey(const char* what) : m_hash(Hash(kOffsetBasis, what)) {}

void CLevelKey::Add(const char* name, const char* text) {
    m_hash = Hash(Hash(m_hash, name), text);
}

CLevelKey& CLevelKey::Flag(const char* name, bool value) {
    Add(name, value ? "Y" : "N");
    return *this;
}

CLevelKey& CLevelKey::Integer(const char* name, long long value) {
    CString text;
    text.Format("%lld", value);
    Add(name, text);
    return *this;
}

// Seventeen significant digits tell any two different finite doubles apart.
CLevelKey& CLevelKey::Exact(const char* name, double value) {
    Add(name, Formatted("%.17g", value));
    return *this;
}

// Four decimals: 0.12341 and 0.12344 both become "0.1234" and give the same key.
CLevelKey& CLevelKey::Number(const char* name, double value) {
    Add(name, Formatted("%.4f", value));
    return *this;
}

CLevelKey& CLevelKey::Measure(const char* name, const KTQ::SMeasure& value) {
    CString text = Formatted("%f", value.value);
    CString unit;
    // The bare number would let 5 in one unit pass for 5 in another.
    unit.Format(" %d", static_cast<int>(value.unit));
    Add(name, text + unit);
    return *this;
}

CLevelKey& CLevelKey::Text(const char* name, const char* text) {
    Add(name, text);
    return *this;
}

CString CLevelKey::Digest() const {
    CString text;
    text.Format("%016llx", static_cast<unsigned long long>(m_hash));
    return text;
}
