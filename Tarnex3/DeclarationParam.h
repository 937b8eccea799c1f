#pragma once

// One parameter declaration taken apart: its type, limits, step, suggestions and texts, with a
// current value checked against them.

#include "Tarnex3/tarnex3_export.h"

#include <string>

class TARNEX3_EXPORT CDeclarationParam {
public:
    // A line of the declaration, or the current value.
    enum EParamSpec {
        eValue = -1,
        eType = 0,
        eName,
        eDefault,
        eMinimum,
        eMaximum,
        eStep,
        eSuggestions,
        eLabel,
        eDescription,
        eUnit,
    };

    virtual ~CDeclarationParam() = default;

    // Takes a nine-line declaration whose second line holds NAME=value; false (and nothing kept)
    // for another type, line count or a value that is not exactly acceptable.
    bool SetDefStr(const char* definition);
    // 1 taken unchanged, -1 adjusted (to one character, the step's decimals or the limits),
    // 0 refused.
    int SetVal(const char* text);
    int SetToDefault();
    int SetToListVal(int i);
    int GetListCount();
    int GetPrecision();
    // Rounds value to the step's decimals when the step is positive; true when it was unchanged.
    bool ExactResolution(double& value);

    // The returned texts stay valid until the next call of an accessor.
    const char* GetVal(bool withName);
    const char* Get(EParamSpec spec);
    const char* GetDefinition();
    char GetType() const;

private:
    bool Line(int n, std::string* out) const;
    int SetReal(const std::string& text);
    int SetWhole(const std::string& text, bool allowMinus);
    void Clear();

    std::string m_Value;
    std::string m_Definition; // the declaration without its value
    std::string m_Tmp;
};
