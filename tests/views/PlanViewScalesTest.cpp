#include "karvel/views/PlanViewScales.h"

#include "Canvas.h"
#include "karvel/views/PlanMap.h"

#include <gtest/gtest.h>

namespace {

class PlanViewScalesTest : public ::testing::Test {
protected:
    PlanViewScalesTest() : canvas(600, 400) { scales.Init(canvas.Font(), &info); }

    CPlanViewScales::SParam Param(int showScales, int showLegend, int showGrid) {
        CPlanViewScales::SParam p = scales.GetParams();
        p.client = RECT{0, 0, 600, 400};
        p.world = KTQ::SRectMeasure(0, 10, 20, 0, KTQ::eMeter);
        p.showScales = showScales;
        p.showLegend = showLegend;
        p.showGrid = showGrid;
        return p;
    }

    // The plan view's frame set-up: layout in pixels, then the world mapping and the scales
    // laid along it.
    CRect SetupFrame(const CPlanViewScales::SParam& first) {
        CDC* dc = canvas.DC();
        scales.SetParams(first, dc);
        const double world[4] = {0, 10, 20, 0};
        CRect data = scales.Layout(dc, &first.client, world);
        const CRect layout = data;
        data.DeflateRect(1, 1);
        KTQ::SRectMeasure requested(0, 10, 20, 0, KTQ::eMeter);
        map.SetRequestedDimensions(requested, nullptr, eTopLeft);
        const KTQ::SMeasure scale = map.DCSetup(dc, data);
        CPlanViewScales::SParam p = first;
        CRect client(first.client);
        dc->DPtoLP(&client);
        p.client = client;
        p.scale = scale.value;
        p.world = DeviceRectToMeasure(&data, &scale);
        scales.SetParams(p, dc);
        return layout;
    }

    Canvas canvas;
    CString info;
    CPlanViewScales scales;
    CPlanMap map;
};

TEST_F(PlanViewScalesTest, EqualParametersLayOutOnce) {
    auto p = Param(1, 0, 0);
    p.scale = 20;
    scales.SetParams(p, canvas.DC());
    const CScale::SDrawParam laid = scales.GetTopScale().DrawParams(nullptr);
    EXPECT_GT(laid.step, 0.0);
    CScale::SDrawParam marked = laid;
    marked.step = 123;
    scales.GetTopScale().DrawParams(&marked);
    scales.SetParams(p, canvas.DC());
    EXPECT_EQ(scales.GetTopScale().DrawParams(nullptr).step, 123) << "not laid out again";
    p.showGrid = 1;
    scales.SetParams(p, canvas.DC());
    EXPECT_EQ(scales.GetTopScale().DrawParams(nullptr).step, laid.step);
}

TEST_F(PlanViewScalesTest, LayoutReservesTheTopAndLeftBands) {
    const CSize cell = canvas.Cell();
    const int tick = cell.cx * 3 / 2;
    const int spacing = 8; // 2 mm at 96 pixels per inch
    auto p = Param(1, 0, 0);
    scales.SetParams(p, canvas.DC());
    const double world[4] = {0, 10, 20, 0};
    const CRect data = scales.Layout(canvas.DC(), &p.client, world);
    // The top band holds one row of numbers with the long tick; the left band "-10.0": the
    // left scale's first step (0.69 per row) asked for one decimal.
    const int topBand = cell.cy + tick + spacing;
    const int leftBand = 5 * cell.cx + tick + spacing;
    ASSERT_LT(10.0 * (cell.cy + spacing) / (400 - topBand), 1.0);
    EXPECT_EQ(data, CRect(leftBand, topBand, 600, 400));
    // The top scale needs 20 * 35 / 534 = 1.3 per number: step 2; the left one 1 with one decimal.
    EXPECT_EQ(scales.GetTopScale().DrawParams(nullptr).step, 2.0);
    EXPECT_EQ(scales.GetLeftScale().DrawParams(nullptr).step, 2.0) << "the larger step for both";
    EXPECT_EQ(scales.GetLeftScale().DrawParams(nullptr).decimals, 0);
}

TEST_F(PlanViewScalesTest, TheLegendStandsBesideTheDataWhenThereIsRoomElseAbove) {
    info = "VSurvey\nSlice: \t1.000-1.200 m\n";
    const CSize box = scales.GetLegend().GetExtent(canvas.DC());
    const double world[4] = {0, 10, 20, 0};
    auto p = Param(0, 1, 0);
    scales.SetParams(p, canvas.DC());
    EXPECT_EQ(CRect(scales.Layout(canvas.DC(), &p.client, world)), CRect(0, 0, 600 - box.cx, 400));
    p.client = RECT{0, 0, box.cx + 5, 400};
    scales.SetParams(p, canvas.DC());
    EXPECT_EQ(CRect(scales.Layout(canvas.DC(), &p.client, world)), CRect(0, box.cy, box.cx + 5, 400))
        << "5 units wide is too narrow: the legend goes on top";
}

TEST_F(PlanViewScalesTest, NotInitialisedDrawsAndLaysOutNothing) {
    CPlanViewScales bare;
    const double world[4] = {0, 10, 20, 0};
    const RECT client{0, 0, 600, 400};
    EXPECT_EQ(CRect(bare.Layout(canvas.DC(), &client, world)), CRect());
    EXPECT_EQ(bare.Draw(canvas.DC()), -1);
}

TEST_F(PlanViewScalesTest, DrawsTheFrameAroundAnUpwardWorld) {
    info = "VSurvey\nS%: \t50\n";
    const CRect layout = SetupFrame(Param(1, 1, 1));
    CDC* dc = canvas.DC();
    dc->FillSolidRect(CRect(-1000, -1000, 2000, 2000), RGB(200, 0, 0));
    EXPECT_EQ(scales.Draw(dc), 0);
    dc->SetMapMode(MM_TEXT);
    dc->SetViewportOrg(0, 0);
    const COLORREF grey = CPlanViewScales::kDefaultColour;
    // Above the data: white margin with the top scale's numbers in grey.
    EXPECT_EQ(dc->GetPixel(layout.left + 2, 1), RGB(255, 255, 255));
    int greyAbove = 0;
    for (COLORREF c : canvas.Pixels(CRect(layout.left, 0, layout.right, layout.top)))
        greyAbove += c == grey;
    EXPECT_GT(greyAbove, 0);
    // Inside the data the dotted grid: grey pixels and the red slice between them.
    int greyInside = 0, redInside = 0;
    for (COLORREF c :
         canvas.Pixels(CRect(layout.left + 3, layout.top + 3, layout.right - 3, layout.bottom - 3))) {
        greyInside += c == grey;
        redInside += c == RGB(200, 0, 0);
    }
    EXPECT_GT(greyInside, 0);
    EXPECT_GT(redInside, 20 * greyInside) << "dotted lines only";
    // The grid's first vertical line lies on the top scale's tick for 0, at the data's left edge.
    int greyInColumn = 0;
    for (int y = layout.top + 2; y < layout.bottom - 2; ++y)
        greyInColumn += dc->GetPixel(layout.left + 1, y) == grey;
    EXPECT_GT(greyInColumn, (layout.Height() - 4) / 3);
    // The legend right of the data, its box in green.
    EXPECT_EQ(dc->GetPixel(layout.right + 1, layout.top + 1), RGB(0, 128, 0));
    // Below the data nothing was painted over the slice.
    EXPECT_EQ(dc->GetPixel(layout.left + 5, 399), RGB(200, 0, 0));
}

} // namespace
