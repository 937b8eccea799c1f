/*
 * Keeps the pixels row by row without padding, so that the vector holds exactly width times height
 * values and Index and Stride agree with it.
 */
#include "platform/gui/Raster.h"

#include <algorithm>

Raster::Raster(int width, int height, std::uint32_t fill)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)) {
    // One zero side makes both zero, so 0 by 50 becomes 0 by 0.
    if (m_width == 0 || m_height == 0)
        m_width = m_height = 0;
    m_pixels.assign(std::size_t(m_width) * std::size_t(m_height), fill);
}

void Raster::Fill(std::uint32_t argb) {
    std::fill(m_pixels.begin(), m_pixels.end(), argb);
}

void Raster::Resize(int width, int height, std::uint32_t fill) {
    Raster resized(width, height, fill);
    const int w = std::min(m_width, resized.m_width);
    const int h = std::min(m_height, resized.m_height);
    // Rows are copied one by one because their offsets change with the width: going from 4 to 6
    // wide, row 1 moves from index 4 to 6. Resolution is kept.
    for (int y = 0; y < h; ++y)
        std::copy_n(&m_pixels[Index(0, y)], w, &resized.m_pixels[resized.Index(0, y)]);
    m_width = resized.m_width;
    m_height = resized.m_height;
    m_pixels.swap(resized.m_pixels);
}

void Raster::SetDpi(float x, float y) {
    m_dpiX = x;
    m_dpiY = y;
}
