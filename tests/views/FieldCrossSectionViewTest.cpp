// A real field line shown by the cross-section view, checked pixel by pixel against the samples
// of its own .DT1 file, read here byte by byte: the picture's orientation along the line and
// time zero at the top of the data area.

#include "karvel/data/CrossSection.h"
#include "karvel/views/KVLCrossSectionView.h"

#include "CrossSectionViewFixture.h"
#include "common/FieldProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kHeaderBytes = 128;
constexpr double kDepthLimitNs = 300.0;

const FieldProject::Line& BackwardLine() {
    return FieldProject::Lines()[1]; // XLINEA1, the second X line of grid 0
}

// Sample s of trace t of the file, as recorded.
class Dt1Samples {
public:
    Dt1Samples(const std::string& path, int samples) : m_samples(samples) {
        std::ifstream in(path, std::ios::binary);
        m_bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    int TraceCount() const { return int(m_bytes.size() / (kHeaderBytes + 2 * std::size_t(m_samples))); }
    int At(int trace, int sample) const {
        const std::size_t at = std::size_t(trace) * (kHeaderBytes + 2 * std::size_t(m_samples)) +
                               kHeaderBytes + 2 * std::size_t(sample);
        const auto lo = std::uint8_t(m_bytes[at]), hi = std::uint8_t(m_bytes[at + 1]);
        return std::int16_t(std::uint16_t(lo | hi << 8));
    }

private:
    int m_samples;
    std::vector<char> m_bytes;
};

class FieldCrossSectionViewTest : public CrossSectionViewFixture {
protected:
    FieldCrossSectionViewTest() : CrossSectionViewFixture(false) {
        Open(field.projectPath(), KTQ::SMeasure(kDepthLimitNs, KTQ::eNanosecond));
    }

    // The image column and row (fractional) that a pixel of the picture shows: the columns span
    // the picture's width, the rows from time zero (sample t0) to the depth limit.
    struct SCell {
        double column;
        double row;
    };
    SCell CellAt(CKVLCrossSectionView* view, const CRect& picture, int x, int y) {
        const int width = int(view->GetImage()->GetBitmap()->GetWidth());
        const KTQ::S2DMeasure crop = view->GetCropRows();
        const double column = (x + 0.5 - picture.left) / picture.Width() * width;
        const double row =
            std::trunc(crop.x) + (y + 0.5 - picture.top) / picture.Height() * std::trunc(crop.y - crop.x);
        return {column, row};
    }

    // Whether the pixel's palette index lies within those of the cells around the spot, where the
    // smoothed drawing takes its colour from.
    template <class IndexOf>
    void ExpectNear(COLORREF pixel, SCell cell, int width, int height, IndexOf indexOf,
                    const std::string& where) {
        int low = 255, high = 0;
        for (int c = int(std::floor(cell.column)) - 1; c <= int(std::floor(cell.column)) + 1; ++c)
            for (int r = int(std::floor(cell.row)) - 1; r <= int(std::floor(cell.row)) + 1; ++r) {
                if (c < 0 || r < 0 || c >= width || r >= height)
                    continue;
                low = std::min(low, indexOf(c, r));
                high = std::max(high, indexOf(c, r));
            }
        EXPECT_GE(Red(pixel), low - 1) << where;
        EXPECT_LE(Red(pixel), high + 1) << where;
    }

    FieldProject field;
};

} // namespace

TEST_F(FieldCrossSectionViewTest, ABackwardFieldLineShowsItsSamplesWithTheFirstTraceOnTheRight) {
    const FieldProject::Line& line = BackwardLine();
    const Dt1Samples file(field.RawFile(line).string(), line.samples);
    ASSERT_EQ(file.TraceCount(), line.traces);
    TestCrossSectionView* view = MakeView(700, 500);
    view->SetProcessLevel(CProcessedGridLine::eRaw);
    view->ShowLine(2, 0, eXLine);
    ASSERT_EQ(std::string(view->GetLineName()), line.name);
    CDC* dc = Paint(view);
    EndPaint(view, dc);
    CRect picture;
    ASSERT_TRUE(view->GetPictureRect(picture));
    ASSERT_EQ(int(view->GetImage()->GetBitmap()->GetWidth()), line.traces);
    EXPECT_EQ(int(view->GetCropRows().x), int(line.timeZero)) << "time zero is the picture's top row";

    const CColorMap* map = doc.GetCrossSection()->GetColorMap();
    // The file's first trace is the picture's last column: the line was recorded backwards.
    const auto indexOf = [&](int column, int row) {
        return Red(*map->GetColor(file.At(line.traces - 1 - column, row)));
    };
    int checked = 0;
    for (const int y : {picture.top, picture.top + 1, picture.top + 7, picture.top + 40, picture.top + 150,
                        picture.bottom - 2})
        for (const int x : {picture.left + 1, picture.left + picture.Width() / 3,
                            picture.left + picture.Width() / 2, picture.right - 2}) {
            const SCell cell = CellAt(view, picture, x, y);
            ExpectNear(PixelAt(view, x, y), cell, line.traces, line.samples, indexOf,
                       "pixel " + std::to_string(x) + "," + std::to_string(y));
            ++checked;
        }
    EXPECT_EQ(checked, 24);
}

TEST_F(FieldCrossSectionViewTest, TheAmplitudeEqualisedLevelIsPlacedAsTheRawOne) {
    const FieldProject::Line& line = BackwardLine();
    TestCrossSectionView* view = MakeView(700, 500);
    view->ShowLine(2, 0, eXLine);
    view->SetProcessLevel(CProcessedGridLine::eAmpEq);
    CDC* dc = Paint(view);
    EndPaint(view, dc);
    Gdiplus::Bitmap* image = view->GetImage()->GetBitmap();
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(int(image->GetWidth()), line.traces);
    const int rows = int(image->GetHeight());
    CRect picture;
    ASSERT_TRUE(view->GetPictureRect(picture));
    const auto indexOf = [image](int column, int row) {
        Gdiplus::ARGB p = 0;
        image->GetPixel(column, row, &p);
        return int((p >> 16) & 0xFF);
    };
    for (const int y : {picture.top, picture.top + 20, picture.top + 200, picture.bottom - 2})
        for (const int x : {picture.left + 1, picture.left + picture.Width() / 2, picture.right - 2}) {
            const SCell cell = CellAt(view, picture, x, y);
            ExpectNear(PixelAt(view, x, y), cell, line.traces, rows, indexOf,
                       "pixel " + std::to_string(x) + "," + std::to_string(y));
        }
}
