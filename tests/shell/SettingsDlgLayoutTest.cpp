#include "DialogLayoutChecks.h"
#include "SettingsDlgFixture.h"

#include "karvel/data/CColorMap.h"
#include "karvel/shell/SettingsDlgIds.h"

#include "platform/gui/CDC.h"
#include "platform/gui/CDialog.h"
#include "platform/gui/WindowRecord.h"

#include <QImage>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using SettingsDlgLayoutTest = SettingsDlgFixture;

// The first and last colour of a colour-map file, read as the file says: a description line,
// then red, green and blue from 0 to 1.
std::pair<COLORREF, COLORREF> PaletteEnds(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    std::vector<COLORREF> colours;
    while (std::getline(in, line)) {
        double r = 0, g = 0, b = 0;
        if (std::sscanf(line.c_str(), "%lf,%lf,%lf", &r, &g, &b) == 3)
            colours.push_back(
                RGB(BYTE(std::lround(r * 255)), BYTE(std::lround(g * 255)), BYTE(std::lround(b * 255))));
    }
    return {colours.front(), colours.back()};
}

// The colour bar's columns as the window shows them, along its middle row.
std::vector<COLORREF> BarColumns(CDialog& dialog) {
    CWnd* bar = dialog.GetDlgItem(IDC_COLOUR_BAR);
    CRect client;
    bar->GetClientRect(&client);
    CDC* dc = bar->GetDC();
    std::vector<COLORREF> columns;
    for (int x = 1; x < client.right; ++x)
        columns.push_back(dc->GetPixel(x, client.bottom / 2));
    bar->ReleaseDC(dc);
    return columns;
}

// The columns a palette gives a bar of that width over the range.
std::vector<COLORREF> ExpectedColumns(const std::string& path, int low, int high, int sensitivity,
                                      int contrast, std::size_t width) {
    CColorMap map;
    EXPECT_EQ(map.Load(path.c_str(), nullptr), 0);
    map.SetRange(low, high);
    map.SetSensitivityContrastV(sensitivity, contrast, false);
    std::vector<COLORREF> columns;
    const double step = (double(high) - low) / double(width - 1);
    for (std::size_t x = 0; x < width; ++x)
        columns.push_back(*map.GetColor(int(std::floor(low + 0.5 + step * double(x)))));
    return columns;
}

struct Page {
    const char* name;
    int button;
    const char* map;
    int low;
    int sensitivity;
    int contrast;
};

TEST_F(SettingsDlgLayoutTest, BothPagesShowTheColourBarOfTheChosenMapAndEveryControlInsideTheWindow) {
    const std::vector<Page> pages = {
        {"SettingsDlgSlicePage", IDC_RDO_SLICE, "jet.cmp", -32767, 100, 0},
        {"SettingsDlgCrossSectionPage", IDC_RDO_XSEC, "bone.cmp", -32768, 80, 20},
    };
    std::vector<int> widths;
    auto& script = dialogs.Expect(IDD_SETTINGS);
    for (const Page& page : pages) {
        script.Click(page.button).Wait(50).Do([&](CDialog& d) {
            SCOPED_TRACE(page.name);
            QWidget* window = window_record::WidgetOf(d.GetSafeHwnd());
            widths.push_back(window->width());
            for (HWND control : d.GetSafeHwnd()->children) {
                QWidget* widget = window_record::WidgetOf(control);
                if (!widget->isVisible() || control->id == UINT(-1))
                    continue;
                // Whole, or wholly beyond the edge that the narrow page draws.
                const QRect area = widget->geometry();
                EXPECT_TRUE(window->rect().contains(area) || area.left() >= window->width())
                    << control->id << " cut by the window's edge";
            }
            const std::vector<COLORREF> shown = BarColumns(d);
            ASSERT_GT(shown.size(), 50u);
            const std::string path = ColourMapFolder() + page.map;
            const auto [first, last] = PaletteEnds(path);
            EXPECT_EQ(shown.front(), first);
            EXPECT_EQ(shown.back(), last);
            EXPECT_EQ(shown,
                      ExpectedColumns(path, page.low, 32767, page.sensitivity, page.contrast, shown.size()));
            EXPECT_TRUE(window->grab().toImage().save(QString(page.name) + ".png"));
        });
    }
    script.Click(IDCANCEL);
    RunFromPlanView();
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_LT(widths[0] * 3, widths[1] * 2);
}

TEST_F(SettingsDlgLayoutTest, ChoosingAnotherPaletteRedrawsTheBar) {
    dialogs
        .Expect(IDD_SETTINGS)
        // bone, cool, copper, gray, hot, jet, seismic.
        .Choose(IDC_CMB_COLOURLIST, 4)
        .Do([this](CDialog& d) {
            EXPECT_EQ(Text(d, IDC_CMB_COLOURLIST), "hot.cmp");
            const std::vector<COLORREF> shown = BarColumns(d);
            EXPECT_EQ(shown,
                      ExpectedColumns(ColourMapFolder() + "hot.cmp", -32767, 32767, 100, 0, shown.size()));
            EXPECT_TRUE(Enabled(d, IDC_SETTINGS_PREVIEW));
        })
        .Click(IDOK);
    RunFromPlanView();
    EXPECT_STREQ(doc->GetViewSettings()->Slice_Colour_Map, "hot.cmp");
}

// The widest text each field meets: the checks take up to 32767, the depth is written with three
// decimals, and a gain may be typed as the processing dialog writes it, with six.
const std::vector<dialog_layout::FieldText> kWidestTexts = {
    {IDC_EDIT_SENSITIVITY, "100"},     {IDC_EDIT_CONTRAST, "100"},
    {IDC_EDIT_DEPTH, "32767.000"},     {IDC_EDIT_DEPTH_FACTOR, "32767.000"},
    {IDC_ATTENUATION, "500.000000"},   {IDC_EDIT_START_GAIN, "500.000000"},
    {IDC_EDIT_MAX_GAIN, "500.000000"},
};

// On both pages every field shows its whole number from its start, the dialog's own and the
// widest it meets, and no group box's frame runs through a control.
TEST_F(SettingsDlgLayoutTest, FieldsShowTheirWholeNumbersAndFramesPassBesideTheControls) {
    struct Page {
        const char* name;
        int button;
        std::vector<std::string> cut, unfilled, cutWidest, crossed;
    };
    std::vector<Page> pages = {{"slice page", IDC_RDO_SLICE, {}, {}, {}, {}},
                               {"cross-section page", IDC_RDO_XSEC, {}, {}, {}, {}}};
    auto& script = dialogs.Expect(IDD_SETTINGS);
    for (Page& page : pages) {
        script.Click(page.button).Do([&page](CDialog& d) {
            page.cut = dialog_layout::CutEdits(d);
            page.crossed = dialog_layout::FramesThroughControls(d);
        });
    }
    // Filled last: a page button reads the fields.
    for (Page& page : pages) {
        script.Click(page.button).Do([&page](CDialog& d) {
            page.unfilled = dialog_layout::Fill(d, kWidestTexts);
            page.cutWidest = dialog_layout::CutEdits(d);
        });
    }
    script.Click(IDCANCEL);
    RunFromCrossSectionView();
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        EXPECT_EQ(page.cut, std::vector<std::string>());
        EXPECT_EQ(page.unfilled, std::vector<std::string>());
        EXPECT_EQ(page.cutWidest, std::vector<std::string>());
        EXPECT_EQ(page.crossed, std::vector<std::string>());
    }
}

} // namespace
