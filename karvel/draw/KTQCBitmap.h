#pragma once
// One bitmap together with the window and DC it was made for. Renderers fill it column by
// column; views draw it magnified; printing and export copy a DC into it and save it.

#include "platform/gui/CDC.h"
#include "platform/gui/Gdiplus.h"
#include "platform/win/CRect.h"

class KTQCBitmap {
public:
    KTQCBitmap();
    // Creates the bitmap at once; its result is not kept.
    KTQCBitmap(int width, int height, HWND window);
    KTQCBitmap(const KTQCBitmap&) = delete;
    KTQCBitmap& operator=(const KTQCBitmap&) = delete;
    ~KTQCBitmap();

    Gdiplus::Bitmap* GetBitmap() const { return m_bitmap; }
    // Takes ownership; the window and DC stay.
    void SetBitmap(Gdiplus::Bitmap* bitmap);

    // A new opaque white bitmap. 0, or -(200 + status).
    int Create(int width, int height, HWND window);
    // Writes colours[0 .. height - 1] into column x from the top, opaque. 0; -225 outside the
    // bitmap (nothing written); -226 for fewer rows than the bitmap has (they are written).
    int SetColumn(int x, int height, const COLORREF* colours);
    // Copies the rectangle's size from the DC's origin to the bitmap's origin. 0 or -1.
    int CopyFromDC(const CRect* rect, CDC* dc);
    // The encoder's index, or a negative code; nothing is written for an unknown MIME type.
    int Save(const char* fileName, const char* mimeType, const Gdiplus::EncoderParameters* params);
    // Index of the first encoder of exactly this MIME type; -240, -241 or -9999.
    int GetEncoderClsid(const wchar_t* mimeType, CLSID* clsid);
    // The rectangle of an image of width x height fitted into dest, centred; also stored in dest.
    static Gdiplus::Rect FitRect(unsigned width, unsigned height, Gdiplus::Rect& dest);
    // Draws the bitmap, or its SrcRect part, into dest on hdc (the holder's own DC when null).
    int DrawBitmap(Gdiplus::Rect dest, int scale, HDC hdc, int prescale, double XOffset, double YOffset,
                   float angle, double XScale, double YScale, CRect SrcRect);
    int DrawBitmap(const RECT* dest, int scale, HDC hdc, int prescale, double XOffset, double YOffset,
                   float angle, double XScale, double YScale, CRect SrcRect);

private:
    void Release();

    Gdiplus::Bitmap* m_bitmap = nullptr;
    HWND m_window = nullptr;
    HDC m_dc = nullptr;

    static Gdiplus::CompositingQuality s_compositingQuality;
    static Gdiplus::InterpolationMode s_interpolationMode;
};
