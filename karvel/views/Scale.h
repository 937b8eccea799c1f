#pragma once
// One axis scale along a side of the data area: a "nice" tick step so that its numbers do not
// overlap, the ticks (long ones with numbers, short ones between), the unit label, and the end
// points of the grid lines for the owner to draw.

#include "karvel/runtime/PrgFont.h"
#include "karvel/views/FrameDecoration.h"

#include "platform/win/CArray.h"

#include <cfloat>
#include <string>

using CGridPoints = CArray<POINT, POINT&>;

// floor(log10(x)); 0 for a value that is not positive and finite.
int FloorLog10(double x);

class CScale : public CFrameDecoration {
public:
    struct SScaleDef {
        // No number is drawn outside [minValue, maxValue].
        double minValue = -DBL_MAX;
        double maxValue = DBL_MAX;
        // The side of the data area: eTop and eBottom (horizontal), eLeft and eRight (vertical).
        EScreenPosition numberAlignment = eLeft;
        // Where the unit label is anchored in its rectangle, and its text alignment.
        EScreenPosition unitAlignment = eTopLeft;
        char unit[8] = {};
        // Room between numbers, in steps of 0.5 mm.
        int spacing = 0;
    };

    struct SDrawParam {
        // The data area the scale runs along; from at its left or top, to at its right or bottom.
        RECT rect{0, 0, 0, 0};
        double from = 0.0;
        double to = 0.0;
        double step = 0.0;
        int decimals = 0;
        // Where the unit label is anchored; null: the rectangle above.
        const RECT* labelRect = nullptr;
    };

    // Draw modes: every number, only numbers that keep clear of the last one drawn, none.
    static constexpr int kDrawAll = 1;
    static constexpr int kDrawClear = -1;
    static constexpr int kDrawNone = 0;

    CScale() = default;
    CScale(const CScale&) = delete;
    CScale& operator=(const CScale&) = delete;
    virtual ~CScale() = default;

    // The font is not owned; without one the scale measures and draws nothing.
    void Init(const SScaleDef& definition, CPrgFont* font);
    // At most 7 characters are kept.
    void SetUnit(const char* text);
    bool IsInitialized() const { return m_pFont != nullptr; }
    const SScaleDef& GetDefinition() const { return m_definition; }
    // The current drawing parameters; with a replacement, that one is stored as well.
    SDrawParam DrawParams(const SDrawParam* replacement);

    // The smallest of 1, 2, 5 and 10 times the power of ten of x that is not below x. Values
    // that are not positive and finite come back unchanged.
    static double NiceCeil(double x);
    // "%.*f", with a negative zero shown as zero.
    static std::string FormatNumber(double value, int decimals);

    // The room one number needs, with its long tick and the spacing.
    CSize GetMaxTxtSize(CDC* dc, const SDrawParam& param);
    // Chooses the step and decimals for the parameters and stores them; with a frame the scale
    // also reserves its band, and the parameters' rectangle becomes the data area left over.
    // A range or rectangle that gives no finite step leaves step 0: no ticks.
    void AutoScale(SDrawParam& param, CDC* dc, const RECT* frame);

    CSize GetExtent(CDC* dc) override;
    // 0 when the numbers kept clear of each other, else -1.
    int Draw(CDC* dc) override;
    // Draws with the parameters (the stored ones when null) and appends the grid lines' end
    // points in pairs when an array is given. Zero when the last number tested overlapped the
    // one drawn before it.
    int Draw(CDC* dc, CGridPoints* gridPoints, const SDrawParam* param, int mode);

    // The point of the value on the side of the rectangle where the scale lies.
    virtual POINT ValueToPoint(double value, const SDrawParam* param);
    // The range shown: the parameters' range cut to the definition's limits.
    virtual void GetRange(double* low, double* high, const SDrawParam* param);

    // Short (cx, the width of "+") and long (cy) tick lengths.
    CSize GetTickSize(CDC* dc);
    // A vector of the logical length pointing away from the data area under any mapping.
    POINT GetTickVector(int length, CDC* dc);
    POINT DrawTick(double value, CDC* dc, const SDrawParam* param, POINT vector, CGridPoints* gridPoints,
                   BOOL draw);

protected:
    bool IsVertical() const;
    bool IsHorizontal() const;

    CPrgFont* m_pFont = nullptr;
    SScaleDef m_definition;
    SDrawParam m_param;

private:
    // What the long ticks leave for the short ones and for the result of Draw.
    struct SMajorTicks {
        POINT lastEnd{0, 0};
        POINT beforeLastEnd{0, 0};
        int count = 0;
        bool clear = true;
    };

    SIZE SpacingSize(CDC* dc) const;
    SMajorTicks DrawMajorTicks(CDC* dc, CGridPoints* gridPoints, const SDrawParam& param, int mode,
                               double low, double high, const CSize& tick);
    void DrawMinorTicks(CDC* dc, const SDrawParam& param, int mode, double low, double high,
                        const CSize& tick, const SMajorTicks& major);
    void DrawUnit(CDC* dc, const SDrawParam& param);
};
