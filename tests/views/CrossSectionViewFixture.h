#pragma once
// A cross-section view over a real document: a generated survey (or the real field lines)
// loaded as the document loads it, with its builders, palettes whose red component is the
// palette index, an application that holds the mouse-tool mode and a main window that records
// the status panes.

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/draw/KTQCBitmap.h"
#include "karvel/views/KVLCrossSectionView.h"

#include "ViewFixture.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

// Reaches what the tests set up directly: the visible range, a fake image.
class TestCrossSectionView : public CKVLCrossSectionView {
public:
    void SetVisible(double from, double to) {
        m_currentLine.positionRange.x = from;
        m_currentLine.positionRange.y = to;
    }
    KTQ::S2DMeasure Visible() const { return m_currentLine.positionRange; }
    // The image as the builder would have rendered it; the view takes the bitmap.
    void UseImage(Gdiplus::Bitmap* bitmap) {
        delete m_pImage;
        m_pImage = new KTQCBitmap;
        m_pImage->SetBitmap(bitmap);
    }
    int ShownType() const { return m_currentLine.lineType; }
};

class CrossSectionViewFixture : public ::testing::Test {
protected:
    // With open, the small generated survey (3 X, 2 Y lines of 41 traces, XLINE01 recorded
    // backwards) is opened at once; else a derived fixture calls Open.
    explicit CrossSectionViewFixture(bool open = true);
    ~CrossSectionViewFixture() override;

    // Loads the project with grid 0 as the document does, slicing by depth to 1 m, the cross-
    // section down to the depth limit, and makes the builders (unless the test makes them later,
    // as an opening does after its first questions).
    void Open(const std::string& projectPath, KTQ::SMeasure depthLimit = KTQ::SMeasure(1.0, KTQ::eMeter),
              bool makeBuilders = true);

    // A view of the document in its own window, activated as a frame activates it.
    TestCrossSectionView* MakeView(int width = 600, int height = 400);
    // Lays the view out and paints it as a paint message does; the DC stays the caller's.
    CDC* Paint(CKVLCrossSectionView* view);
    void EndPaint(CKVLCrossSectionView* view, CDC* dc);
    COLORREF PixelAt(CKVLCrossSectionView* view, int x, int y);

    TempFolder program;
    TestViewApp app;
    TestMainWindow main;
    SurveyFolder survey;
    CKVLDoc doc;
};

// Red component of a colour: the palette index of the test palettes.
inline int Red(COLORREF colour) {
    return GetRValue(colour);
}
