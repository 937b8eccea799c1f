#include "FrameFixture.h"
#include "SurveyFolder.h"

#include "karvel/doc/KVLDoc.h"
#include "karvel/views/KVLView.h"
#include "karvel/views/ViewCommands.h"

#include <array>
#include <string>

namespace {

using ViewSwitchesTest = FrameFixture;

struct Switches {
    bool scale, legend, grid;
    bool operator==(const Switches&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Switches& s) {
    return out << "scale " << s.scale << " legend " << s.legend << " grid " << s.grid;
}

// The [View] keys as the INI file holds them.
Switches Stored(const std::string& ini) {
    const auto has = [&](const char* line) { return ini.find(line) != std::string::npos; };
    return {has("\nScale=Y"), has("\nLegend=Y"), has("\nScaleGrid=Y")};
}

// Scale, Legend and ScaleGrid live in the program's INI file: what one run of the program sets
// every view of the next run starts with, and hiding the scale hides the grid without forgetting
// the stored grid setting.
TEST_F(ViewSwitchesTest, TheSwitchesOutliveTheProgramAndHidingTheScaleKeepsTheStoredGrid) {
    SurveyFolder survey(SurveyFolder::smallOptions());
    struct Run {
        const char* name;
        Switches atStart;
        std::vector<UINT> commands; // given to the first view
        Switches after;             // every view of the document, in memory
        Switches stored;
    };
    const std::array<Run, 3> runs = {{
        {"first start: the defaults",
         {true, true, false},
         {ID_VIEW_SHOWSCALEGRID, ID_VIEW_SHOWLEGEND},
         {true, false, true},
         {true, false, true}},
        {"scale hidden: the grid goes, its key stays",
         {true, false, true},
         {ID_VIEW_SHOWSCALE},
         {false, false, false},
         {false, false, true}},
        {"scale shown again: the stored grid comes back",
         {false, false, true},
         {ID_VIEW_SHOWSCALE, ID_VIEW_SHOWLEGEND},
         {true, true, true},
         {true, true, true}},
    }};
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        Start();
        CKVLDoc* doc = Open(survey.summary().projectPath);
        ASSERT_NE(doc, nullptr);
        std::vector<CKVLView*> views;
        for (CView* view : Views(doc))
            views.push_back(dynamic_cast<CKVLView*>(view));
        ASSERT_EQ(views.size(), 2u);
        const auto shown = [](CKVLView* view) {
            return Switches{view->IsScaleShown(), view->IsLegendShown(), view->IsScaleGridShown()};
        };
        for (CKVLView* view : views)
            EXPECT_EQ(shown(view), run.atStart);
        for (UINT command : run.commands)
            views[0]->SendMessage(WM_COMMAND, command);
        EXPECT_EQ(shown(views[0]), run.after);
        EXPECT_EQ(Stored(IniText()), run.stored);
        Stop();
    }
}

} // namespace
