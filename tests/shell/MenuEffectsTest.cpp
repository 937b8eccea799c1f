// Each menu item of a document, chosen by its label as the user reads it, does what the label
// says: one visible effect of it on the program's own views, in a table.

#include "FrameFixture.h"
#include "SurveyFolder.h"

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/runtime/INIAccess.h"
#include "karvel/shell/ChildFrm.h"
#include "karvel/shell/DataProcessingDlgIds.h"
#include "karvel/views/KVLPlanView.h"
#include "karvel/views/ViewAppServices.h"

#include "platform/gui/ResourceTable.h"
#include "platform/gui/ScriptedDialogs.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// The command of the item of menu 129 reached through the labels, each as shown without its
// mnemonic and key; 0 when there is none.
UINT CommandOf(const std::vector<std::string>& path) {
    // The lines form a flat list in which depth gives the nesting, so one pass is enough. A null
    // menu makes the loop run over an empty list and the answer is 0.
    const MenuResource* menu = ResourceTable::FindMenu(129);
    std::size_t matched = 0;
    for (const MenuLine& line : menu ? menu->lines : std::vector<MenuLine>{}) {
        // The count matched is also the depth at which the next label is looked for. A deeper line
        // belongs to a branch that did not match and is skipped.
        if (!line.text || line.depth > int(matched))
            continue;
        // A line less deep than the match closes that branch. For View, Zoom, In, matched is 1
        // after View and 2 after Zoom; a line of depth 1 that follows sets it back to 1, so an In
        // under another submenu is not taken.
        matched = std::size_t(line.depth);
        std::string label = line.text;
        label = label.substr(0, label.find('\t'));
        // Spaces inside a label stay as they are, which is why one path below spells Contrast and
        // Sensitivity with two spaces between them.
        std::erase(label, '&');
        while (!label.empty() && label.back() == ' ')
            label.pop_back();
        // The increment runs on a matching label alone, and the id is returned when the last label
        // of the path has matched.
        if (matched < path.size() && label == path[matched] && ++matched == path.size())
            return line.id;
    }
    return 0;
}

class MenuEffectsTest : public FrameFixture {};

TEST_F(MenuEffectsTest, EachMenuItemDoesWhatItsLabelSays) {
    SurveyFolder survey(SurveyFolder::smallOptions());
    Start();
    CKVLDoc* doc = OpenAcceptingProcessing(survey.summary().projectPath);
    ASSERT_NE(doc, nullptr);
    CKVLPlanView* plan = nullptr;
    for (CView* view : Views(doc))
        if (auto* found = dynamic_cast<CKVLPlanView*>(view))
            plan = found;
    ASSERT_NE(plan, nullptr);
    // The commands go to the main frame, which passes them to its active child, so the plan view's
    // frame has to be the active one.
    dynamic_cast<CChildFrame*>(plan->GetParentFrame())->MDIActivate();
    Pump();
    SViewSettings& settings = *doc->GetViewSettings();
    // Both start from a known value that the decrease and the increase can move. The reference is
    // to the document's own settings, so the observers see what a command changed.
    settings.Slice_Sensitivity = 50;
    settings.Slice_Contrast = 50;

    // The width of the ground area the map asks for: zooming in shows less ground, so the number
    // falls.
    const auto width = [plan] {
        const KTQ::SRectMeasure r = plan->GetPlanMap().GetRequestedDimensions();
        return r.right - r.left;
    };
    const auto mode = [this] { return double(app->GetMouseMode()); };
    const auto views = [doc] { return double(Views(doc).size()); };
    const auto slice = [doc] { return double(doc->GetCurrentSlice(false)); };
    const auto line = [doc] { return double(doc->GetLinePosition()->line); };
    struct Case {
        std::vector<std::string> path;
        std::function<double()> observe;
        // +1: the value grows, -1: it shrinks, 0: it changes.
        int direction;
    };
    // The cases share one document and run in this order. The second zoom in leaves the view
    // zoomed, so that Fit to Window has a 1 to turn into 0, and Slice Down makes room for Slice
    // Up. For the switches any change will do, whether they were on or off at first.
    const Case cases[] = {
        {{"View", "Zoom", "In"}, width, -1},
        {{"View", "Zoom", "Out"}, width, +1},
        {{"View", "Zoom", "In"}, width, -1},
        {{"View", "Zoom", "Fit to Window"}, [plan] { return double(plan->IsZoomed()); }, -1},
        {{"View", "Zoom", "Select Area"}, mode, 0},
        {{"View", "Pan"}, mode, 0},
        {{"Tool", "Measure"}, mode, 0},
        {{"View", "Show Collected Lines"}, [plan] { return double(plan->AreLinesShown()); }, 0},
        {{"View", "Show Scale"}, [plan] { return double(plan->IsScaleShown()); }, 0},
        {{"View", "Show Scale Grid"}, [plan] { return double(plan->IsScaleGridShown()); }, 0},
        {{"View", "Show Legend"}, [plan] { return double(plan->IsLegendShown()); }, 0},
        {{"View", "Show Slice"}, [plan] { return double(plan->IsSliceShown()); }, 0},
        {{"View", "Show Fiducials"}, [plan] { return double(plan->AreFiducialsShown()); }, 0},
        {{"View", "Show Fiducial Text"}, [plan] { return double(plan->AreFiducialTextsShown()); }, 0},
        {{"View", "Sensitivity Decrease"}, [&] { return double(settings.Slice_Sensitivity); }, -1},
        {{"View", "Sensitivity Increase"}, [&] { return double(settings.Slice_Sensitivity); }, +1},
        {{"View", "Contrast Decrease"}, [&] { return double(settings.Slice_Contrast); }, -1},
        {{"View", "Contrast Increase"}, [&] { return double(settings.Slice_Contrast); }, +1},
        {{"View", "Apply Default To Contrast  Sensitivity"},
         [&] { return double(settings.Slice_Contrast); },
         -1},
        {{"Navigation", "Slice: Down"}, slice, +1},
        {{"Navigation", "Slice: Up"}, slice, -1},
        {{"Navigation", "Line: Down"}, line, 0},
        {{"Navigation", "Line: Up"}, line, 0},
        {{"Navigation", "Line: Right"}, line, 0},
        {{"Navigation", "Line: Left"}, line, 0},
        {{"Window", "New Plan View Window"}, views, +1},
        {{"Window", "New Cross-Section View Window"}, views, +1},
    };
    for (const Case& c : cases) {
        std::string name;
        for (const std::string& label : c.path)
            name += " > " + label;
        SCOPED_TRACE(name);
        const UINT command = CommandOf(c.path);
        // Stops the whole test: 0 is no command, and the later cases build on the state this one
        // should leave.
        ASSERT_NE(command, 0u) << "no such item";
        const double before = c.observe();
        Main()->SendMessage(WM_COMMAND, command);
        // What the command posted is handled before the second look.
        Pump();
        const double after = c.observe();
        if (c.direction > 0)
            EXPECT_GT(after, before);
        else if (c.direction < 0)
            EXPECT_LT(after, before);
        else
            EXPECT_NE(after, before);
        // Each mouse tool ends here, so that the next is chosen from none.
        app->SetMouseMode(eMouseNone);
    }
    // No dialog was scripted, so none may be left waiting.
    EXPECT_EQ(dialogs.Unused(), 0u);
    // The program closes the project while the survey is still there.
    Stop();
}

} // namespace
