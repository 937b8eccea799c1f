/*
 * Prepares a temporary program folder with two colour maps, default slice settings and a lazily
 * built slice builder for the tests. Configure creates the line source and keeps it pending, so a
 * test can still add lines; the first call of Slice() moves it into the builder. To configure
 * again for new lines, reset the slice first, or Slice() returns the old builder with its old
 * lines.
 */
#include "SliceFixture.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

void SliceFixture::SetUp() {
    const std::filesystem::path colmap = program.dir() / "COLMAP";
    std::filesystem::create_directory(colmap);
    for (const char* name : {"jet.cmp", "bone.cmp"})
        std::filesystem::copy_file(std::filesystem::path(KARVEL_SOURCE_DIR) / "karvel/res/COLMAP" / name,
                                   colmap / name);
    setenv("KARVEL_PROGRAM_DIR", program.dir().c_str(), 1);
}

void SliceFixture::TearDown() {
    slice.reset();
    unsetenv("KARVEL_PROGRAM_DIR");
}

void SliceFixture::Configure(double limit, double left, double bottom, double right, double top, int slices) {
    settings.Clear();
    settings.SliceProcessing = true;
    settings.XY_Slice = 0;
    settings.SliceResolution = KTQ::SMeasure(kCell, KTQ::eMeter);
    settings.InterpolationLimit = KTQ::SMeasure(limit, KTQ::eMeter);
    // The rectangle takes top before bottom, unlike this method's own parameters.
    settings.DataLimit = KTQ::SRectMeasure(left, top, right, bottom, KTQ::eMeter);
    settings.Slice_Contrast = 20;
    settings.Slice_Sensitivity = 60;
    SViewSettings::SetColourMapName(settings.Slice_Colour_Map, "jet.cmp");
    m_pending = std::make_unique<FakeSliceLines>(kCell, slices);
    // Moving the unique_ptr later does not move the object, so tests can keep using this pointer
    // after Slice() has taken over ownership.
    lines = m_pending.get();
}

CSlice& SliceFixture::Slice() {
    // The move leaves m_pending null, so after a reset Configure must run before the next call.
    if (!slice)
        slice = std::make_unique<CSlice>(std::move(m_pending), &settings);
    return *slice;
}

int SliceFixture::At(int i, int j) {
    const BrixDataPtr* grid = Slice().GetSliceGrid();
    if (!grid)
        ADD_FAILURE() << "no grid";
    BrixDataPtr reader = *grid;
    if (!grid || !BrixSeek(&reader, i, j, 0)) {
        ADD_FAILURE() << "no cell " << i << "," << j;
        return -99999;
    }
    int16_t v;
    std::memcpy(&v, reader.element, 2);
    return v;
}

std::vector<int> SliceFixture::Column(int i, int from, int to) {
    std::vector<int> values;
    for (int j = from; j <= to; ++j)
        values.push_back(At(i, j));
    return values;
}

COLORREF SliceFixture::ExpectedColour(const char* map, int value, int low) {
    CColorMap reference;
    EXPECT_EQ(reference.Load((program.dir() / "COLMAP" / map).c_str(), nullptr), 0);
    // The percentages come from the current settings, so call this only after changing them.
    reference.SetSensitivityContrastV(settings.Slice_Sensitivity, settings.Slice_Contrast, false);
    reference.SetRange(low, 32767);
    return *reference.GetColor(value);
}

COLORREF SliceFixture::PixelAt(int x, int y) {
    Gdiplus::ARGB p = 0;
    bitmap.GetBitmap()->GetPixel(x, y, &p);
    // GDI+ packs a pixel as 0xAARRGGBB while COLORREF is 0x00BBGGRR, so the channels are taken
    // apart and reassembled; 0xFF102030 becomes 0x00302010.
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}
