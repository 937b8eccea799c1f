// A view renders a line whose processing level cannot be cached (a full disk, here a file-size
// limit): the level is made all the same, and the message that caching stopped comes once the
// drawing is done, not from inside it, where the box's event loop would paint the view again
// and free the picture being drawn.

#include "CrossSectionViewFixture.h"

#include "common/FileSizeLimit.h"

#include "karvel/runtime/AppServices.h"

#include "platform/gui/GuiApplication.h"
#include "platform/win/MessageBoxProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RenderOnFullDiskTest : public CrossSectionViewFixture {
protected:
    RenderOnFullDiskTest() : CrossSectionViewFixture(false) {
        app.tempFiles = IAppServices::kTempFilesCache;
        Open(survey.summary().projectPath);
        // Boxes that earlier drawings left to show go before this test's.
        GuiApplication::ProcessEvents();
        // A box runs its own event loop: it paints whatever waits to be painted, this view too.
        MessageBoxProvider::Install([this](HWND, const char* text, const char*, UINT) {
            shown.push_back({text, rendering});
            if (view)
                view->Invalidate(FALSE);
            GuiApplication::ProcessEvents();
            return IDOK;
        });
    }
    ~RenderOnFullDiskTest() override { MessageBoxProvider::Install({}); }

    struct SBox {
        std::string text;
        bool duringRender;
    };
    std::vector<SBox> shown;
    bool rendering = false;
    TestCrossSectionView* view = nullptr;
};

TEST_F(RenderOnFullDiskTest, TheBoxComesAfterTheDrawingAndThePictureStays) {
    {
        const FileSizeLimit full(4096);
        rendering = true;
        // Activation renders the first line at the view's level, which nothing has made yet.
        view = MakeView();
        rendering = false;
        CDC* dc = Paint(view);
        EndPaint(view, dc);
    }
    GuiApplication::ProcessEvents();

    ASSERT_EQ(shown.size(), 1u) << shown.back().text;
    EXPECT_FALSE(shown[0].duringRender) << "the box ran inside the rendering";
    EXPECT_EQ(shown[0].text.rfind("Karvel cannot write its processed data to the temporary files in\n", 0),
              0u)
        << shown[0].text;
    EXPECT_NE(shown[0].text.find("File too large"), std::string::npos) << shown[0].text;
    ASSERT_NE(view->GetImage(), nullptr);
    EXPECT_NE(view->GetImage()->GetBitmap(), nullptr);
    ASSERT_NE(view->GetDisplayImage(), nullptr);
    EXPECT_NE(view->GetDisplayImage()->GetBitmap(), nullptr);

    // Told once: the next render makes its levels without the cache and says nothing.
    view->UpdateImage();
    GuiApplication::ProcessEvents();
    EXPECT_EQ(shown.size(), 1u);
}

} // namespace
