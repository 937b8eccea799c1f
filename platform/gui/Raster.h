#pragma once
// A 32-bit ARGB pixel buffer: each pixel 0xAARRGGBB, in memory blue, green, red, alpha.
// Windows' backing stores, GDI bitmaps and GDI+ bitmaps all draw into one of these.

#include "platform/win/WinTypes.h"

#include <bit>
#include <cstdint>
#include <vector>

static_assert(std::endian::native == std::endian::little, "pixels are stored as B,G,R,A bytes");

class Raster {
public:
    // An empty raster has no pixels; sizes below 0 count as 0.
    Raster(int width, int height, std::uint32_t fill = 0xFFFFFFFF);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Stride() const { return m_width * 4; }
    bool IsEmpty() const { return m_width == 0 || m_height == 0; }
    BYTE* Bits() { return reinterpret_cast<BYTE*>(m_pixels.data()); }
    const BYTE* Bits() const { return reinterpret_cast<const BYTE*>(m_pixels.data()); }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    std::uint32_t Pixel(int x, int y) const { return m_pixels[Index(x, y)]; }
    void SetPixel(int x, int y, std::uint32_t argb) { m_pixels[Index(x, y)] = argb; }
    void Fill(std::uint32_t argb);
    // New size; the pixels both sizes share are kept, new ones get `fill`.
    void Resize(int width, int height, std::uint32_t fill = 0xFFFFFFFF);

    float DpiX() const { return m_dpiX; }
    float DpiY() const { return m_dpiY; }
    void SetDpi(float x, float y);

    static std::uint32_t FromColorRef(COLORREF c) {
        return 0xFF000000u | std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 |
               GetBValue(c);
    }
    static COLORREF ToColorRef(std::uint32_t argb) {
        return RGB(argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF);
    }

private:
    std::size_t Index(int x, int y) const { return std::size_t(y) * std::size_t(m_width) + std::size_t(x); }

    int m_width;
    int m_height;
    float m_dpiX = 96.0f;
    float m_dpiY = 96.0f;
    std::vector<std::uint32_t> m_pixels;
};
