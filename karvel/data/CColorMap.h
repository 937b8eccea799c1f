#pragma once
// A two-sided colour palette for signed 16-bit amplitudes. The palette is split where zero
// falls in the value range: negative values use the colours below that place, positive ones
// the colours above. Sensitivity widens the band of values shown in the zero colour; contrast
// narrows the band over which each half of the palette is spread, saturating the rest.

#include "Tarnex3/datablock/BrixData.h"
#include "karvel/draw/KTQCBitmap.h"
#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

class CColorMap {
public:
    CColorMap();
    CColorMap(const CColorMap&) = delete;
    CColorMap& operator=(const CColorMap&) = delete;
    ~CColorMap();

    // Reads a colour-map file. A missing file falls back to `defaultName` ("bone.cmp" when
    // null) in the colour-map folder, then to the folder's first ".cmp" file. 0, or -201 (no
    // file), -202 (read error), -203 (no colour line), -9999 (no memory); failures are shown
    // to the user, and the previous palette stays except after -9999.
    int Load(const char* path, const char* defaultName);
    void GetFileName(CString& out) const { out = fileName; }

    // Ignored unless min <= 0 < max, so that zero always falls inside the palette.
    void SetRange(int min, int max);
    // Percentages 0..100, added to the current ones when relative; the clamped results are
    // written back. A null pointer keeps that percentage.
    void SetSensitivityContrast(int* sensitivity, int* contrast, bool relative);
    void SetSensitivityContrastV(int sensitivity, int contrast, bool relative);

    // Always a colour: the one colour of a single-colour palette, white without a palette.
    const COLORREF* GetColor(int value) const;
    // Fills the whole bitmap with the palette from min (top or left) to max.
    void DrawColorBar(KTQCBitmap* bitmap, bool vertical);
    // Makes the bitmap for the window and fills it with a two-dimensional view of 16-bit data:
    // columns follow the first axis record, rows the second. Without records the data's own
    // view is drawn. A rectangle that starts outside the view or reaches outside the data's block
    // draws nothing.
    void RenderBlock(KTQCBitmap* bitmap, BrixDataPtr* data, const BrixAxisRange* axes, HWND window);

private:
    double GetZeroPosition() const;
    void UpdateThresholds();
    int AllocatePalette(int count);
    void FreePalette();
    static COLORREF ParseColorLine(const char* line);
    static BYTE ColorComponent(const char* text);
    int Fail(int code, const CString& message);

    int max = 2147483647;
    int min = -2147483647;
    int sensitivity = 100;
    int contrast = 0;
    COLORREF* palette = nullptr;
    const COLORREF* zeroColor = nullptr;
    const COLORREF* lastColor = nullptr;
    int lastIndex = -1;
    int t0 = 0;
    int t1 = 0;
    int t2 = 0;
    int t3 = 0;
    double lowerSlope = 0.0;
    double upperSlope = 0.0;
    CString fileName;
    CString description;
};
