/*
 * Draws each slice of the project as an enlarged plan map with the survey lines on top and saves
 * it as PNG. RenderAll draws a slice into a fresh bitmap and hands it to Render, which paints it
 * on a canvas, switches the canvas to survey coordinates for the lines and copies the result out
 * pixel by pixel. Both stop at the first failure with the reason in error.
 */
#include "tools/survey-render/PlanLinesRender.h"

#include "tools/survey-render/SliceRender.h"

#include "karvel/data/QsfGprLines.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/CDC.h"
#include "platform/gui/GuiApplication.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

constexpr int kGrid = 0;
// The longer side of the image in pixels, at least.
constexpr int kTargetSize = 600;
// The program's default colour of the survey lines.
constexpr COLORREF kLinesColour = RGB(192, 192, 192);

} // namespace

bool PlanLinesRender::Render(SurveyProject& project, KTQCBitmap& slice, const std::string& png,
                             std::string& error) {
    Gdiplus::Bitmap* source = slice.GetBitmap();
    if (!source) {
        error = "no plan map to draw the lines over";
        return false;
    }
    // Drawing needs the toolkit but never a screen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt picks its platform when the application is created, so the variable must be set before
    // this call. The 0 above keeps a value that the environment already has.
    GuiApplication::Ensure();
    const SSliceRaster& raster = project.Slice().GetRaster();
    const int nx = int(source->GetWidth());
    const int ny = int(source->GetHeight());
    // A whole factor keeps every cell a square block: 120 x 80 cells give k = 5 and 600 x 400
    // pixels. Maps larger than the target keep k = 1.
    const int k = std::max(1, kTargetSize / std::max(nx, ny));
    const int width = nx * k;
    const int height = ny * k;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap canvas;
    canvas.CreateCompatibleBitmap(&dc, width, height);
    dc.SelectObject(&canvas);
    // The plan map's rows run from the smallest y up; the image shows the largest y on top.
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            Gdiplus::ARGB p = 0;
            source->GetPixel(i, j, &p);
            // ARGB has red in the high byte and COLORREF in the low one, so the channels are
            // repacked.
            dc.FillSolidRect(i * k, (ny - 1 - j) * k, k, k, RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
        }

    // One logical unit per pixel, y up, cell centres at the pixel blocks' centres.
    const double scale = k / raster.cell;
    // The centre of the top row, with raster.bottom taken as the centre of the lowest one.
    const double topCentre = raster.bottom + (ny - 1) * raster.cell;
    // The mode comes first because extents are ignored in fixed modes. The negative window height
    // turns y upwards.
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(1000, -1000);
    dc.SetViewportExt(1000, 1000);
    // With k = 5, cell 0.1 m, 80 rows and left and bottom at 0, the scale is 50 pixels per metre
    // and the origin (3, 398); y = 7.9 then lands on pixel row 3, inside the top block.
    dc.SetViewportOrg(int(std::lround(k / 2.0 - raster.left * scale)),
                      int(std::lround(k / 2.0 + topCentre * scale)));
    CQsfGprLines lines;
    lines.SetLinePen(kLinesColour, nullptr, nullptr);
    lines.SetFiducialDisplay(true, false, nullptr);
    lines.DrawLines(project.Files().GetDataBlock(), &dc, KTQ::SMeasure(scale, KTQ::eMeter), kGrid, nullptr,
                    nullptr, project.Settings().XY_Slice);
    // GetPixel takes logical coordinates, so go back to plain pixels before reading the canvas.
    dc.SetMapMode(MM_TEXT);
    dc.SetViewportOrg(0, 0);

    KTQCBitmap out;
    if (out.Create(width, height, nullptr) != 0) {
        error = "no memory for the plan map with lines";
        return false;
    }
    std::vector<COLORREF> column(static_cast<std::size_t>(height));
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y)
            column[std::size_t(y)] = dc.GetPixel(x, y);
        out.SetColumn(x, height, column.data());
    }
    if (out.Save(png.c_str(), "image/png", nullptr) < 0) {
        error = "cannot write " + png;
        return false;
    }
    return true;
}

bool PlanLinesRender::RenderAll(SurveyProject& project, const std::string& outDir,
                                std::vector<std::string>& files, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    // A project without slices writes nothing and still succeeds.
    const int count = project.Lines().m_sliceList.GetSize();
    for (int s = 0; s < count; ++s) {
        KTQCBitmap bitmap;
        if (!project.Slice().DrawSlice(s, &bitmap, nullptr)) {
            error = SliceRender::BuildFailure(project, s);
            return false;
        }
        char name[32];
        std::snprintf(name, sizeof name, "slice_%03d_lines.png", s);
        const std::string png = (std::filesystem::path(outDir) / name).string();
        // Render takes the raster's position and cell size from the same slice object that has
        // just drawn this bitmap.
        if (!Render(project, bitmap, png, error))
            return false;
        files.push_back(png);
    }
    return true;
}
