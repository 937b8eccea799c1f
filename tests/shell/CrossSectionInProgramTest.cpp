// The program's own cross-section view with what it meets in the program: the settings dialog
// reading and setting its processing level, the status bar's GPS read-out under the mouse
// against the plan view's for the same place, with and without a plan view, and the arrow keys
// stepping lines in both views.

#include "FrameFixture.h"
#include "SurveyFolder.h"

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/draw/KTQCBitmap.h"
#include "karvel/runtime/INIAccess.h"
#include "karvel/shell/ChildFrm.h"
#include "karvel/shell/DataProcessingDlgIds.h"
#include "karvel/shell/SettingsDlgIds.h"
#include "karvel/views/KVLCrossSectionView.h"
#include "karvel/views/KVLPlanView.h"
#include "karvel/views/ViewCommands.h"

#include "platform/gui/CComboBox.h"
#include "platform/gui/CDC.h"
#include "platform/gui/CDialog.h"
#include "platform/gui/Gdiplus.h"
#include "platform/gui/ScriptedDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Level = CProcessedGridLine::EProcessLevel;

// Runs the program on a survey chosen by each test. OpenSurvey has to come first, as it fills the
// document and view pointers the other helpers use. The views are taken by position, the
// cross-section first and the plan second, and the casts confirm that order.
class CrossSectionInProgramTest : public FrameFixture {
protected:
    // With gps, the survey's fixes imported by the project editor, as the user imports them.
    void OpenSurvey(const SurveyGen::SurveyOptions& options) {
        survey = std::make_unique<SurveyFolder>(options);
        if (options.gps) {
            // The editor gets a home of its own below the temporary one, with its configuration
            // and data folders inside, so its settings stay apart from those of the program under
            // test. It has to finish before the program opens the project, since it supplies the
            // fixes. Its error output is merged into the text shown if it fails.
            const fs::path editorHome = fs::path(home.Root()) / "editor";
            std::string output;
            ASSERT_EQ(runCommand("HOME='" + editorHome.string() + "' XDG_CONFIG_HOME='" +
                                     editorHome.string() + "/config' XDG_DATA_HOME='" + editorHome.string() +
                                     "/data' '" + QSF_EDIT_PROGRAM + "' --check-gps '" +
                                     survey->summary().projectPath + "' 2>&1",
                                 output),
                      0)
                << output;
        }
        Start();
        doc = OpenAcceptingProcessing(survey->summary().projectPath);
        ASSERT_NE(doc, nullptr);
        const std::vector<CView*> views = Views(doc);
        ASSERT_EQ(views.size(), 2u);
        crossSection = dynamic_cast<CKVLCrossSectionView*>(views[0]);
        plan = dynamic_cast<CKVLPlanView*>(views[1]);
        ASSERT_TRUE(crossSection && plan);
    }
    // The program closes its project while the survey is still there.
    void TearDown() override { Stop(); }
    void Activate(CView* view) {
        dynamic_cast<CChildFrame*>(view->GetParentFrame())->MDIActivate();
        Pump();
    }
    // The level list's entry of a level.
    int EntryOf(Level level) const {
        // The index found here is used directly as the combo box entry, and Selected goes the
        // other way, so both rely on the box listing the levels in the order of m_levelList. A
        // level that is not in the list gives -1.
        const auto& list = doc->GetLineManager()->m_levelList;
        for (int i = 0; i < list.GetSize(); ++i) {
            if (list[i].level == level)
                return i;
        }
        return -1;
    }
    Level Selected(CDialog& dialog) const {
        // An entry must be selected, because GetCurSel gives -1 otherwise and the value is used as
        // an index.
        const int entry = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_GPR_COMBO))->GetCurSel();
        return doc->GetLineManager()->m_levelList[entry].level;
    }
    // The rendered radargram's pixels.
    std::vector<Gdiplus::ARGB> Radargram() const {
        // Pixels are gathered row by row, so two results are equal only if every colour matches at
        // the same position. Without an image the result is empty, which the settings test rules
        // out before it compares anything.
        std::vector<Gdiplus::ARGB> pixels;
        Gdiplus::Bitmap* image = crossSection->GetImage() ? crossSection->GetImage()->GetBitmap() : nullptr;
        if (!image)
            return pixels;
        for (UINT y = 0; y < image->GetHeight(); ++y)
            for (UINT x = 0; x < image->GetWidth(); ++x) {
                Gdiplus::ARGB colour = 0;
                image->GetPixel(int(x), int(y), &colour);
                pixels.push_back(colour);
            }
        return pixels;
    }
    // SendMessage returns only after the command is handled, dialog included. The script for the
    // dialog must therefore be set up with Expect before this call, and the result can be checked
    // right after it.
    void Settings(CView* from) { from->SendMessage(WM_COMMAND, ID_VIEW_SETTINGS); }
    // The key as the user presses it, to the window that has the keyboard.
    static void Press(Qt::Key key) {
        // The key goes to whichever widget has the focus, so the view meant to get it must be
        // activated first. The release follows the press, as with a real key, before events are
        // pumped.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(focus, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(focus, &release);
        Pump();
    }
    std::string ShownLine() const {
        const CProcessedGridLine* line = crossSection->GetProcessedLine();
        return line ? line->GetLineInfo().name.GetString() : "";
    }

    // Held by pointer because each test picks its options first. It is destroyed after TearDown,
    // so its folder outlasts the open project.
    std::unique_ptr<SurveyFolder> survey;
    CKVLDoc* doc = nullptr;
    CKVLCrossSectionView* crossSection = nullptr;
    CKVLPlanView* plan = nullptr;
};

TEST_F(CrossSectionInProgramTest, TheSettingsDialogReadsAndSetsTheLevelTheViewShows) {
    OpenSurvey(SurveyFolder::smallOptions());
    ASSERT_EQ(crossSection->GetProcessLevel(), CProcessedGridLine::eSecGain);
    const std::vector<Gdiplus::ARGB> atGain = Radargram();
    ASSERT_FALSE(atGain.empty());
    ASSERT_GE(EntryOf(CProcessedGridLine::eRaw), 0);

    // From the cross-section view: Preview shows the level at once, OK keeps it.
    Activate(crossSection);
    // The script runs while the dialog is open, so the check after Preview sees the view change
    // before OK is pressed. The check after Settings then shows that OK did not undo it.
    dialogs.Expect(IDD_SETTINGS)
        .Do([&](CDialog& d) { EXPECT_EQ(Selected(d), CProcessedGridLine::eSecGain); })
        .Choose(IDC_GPR_COMBO, EntryOf(CProcessedGridLine::eRaw))
        .Click(IDC_SETTINGS_PREVIEW)
        .Do([&](CDialog&) { EXPECT_EQ(crossSection->GetProcessLevel(), CProcessedGridLine::eRaw); })
        .Click(IDOK);
    Settings(crossSection);
    EXPECT_EQ(crossSection->GetProcessLevel(), CProcessedGridLine::eRaw);
    const std::vector<Gdiplus::ARGB> raw = Radargram();
    EXPECT_NE(raw, atGain) << "the radargram shows the level chosen";

    // From the plan view: the dialog starts at the level shown; Cancel keeps it and renders.
    Activate(plan);
    // Opened from the plan view, the dialog has to be switched to the cross-section's settings
    // before its level list is read. Preview must bring back exactly the first image, which shows
    // that the radargram depends on the level and not on the steps taken to reach it.
    dialogs.Expect(IDD_SETTINGS)
        .Click(IDC_RDO_XSEC)
        .Do([&](CDialog& d) { EXPECT_EQ(Selected(d), CProcessedGridLine::eRaw); })
        .Choose(IDC_GPR_COMBO, EntryOf(CProcessedGridLine::eSecGain))
        .Click(IDC_SETTINGS_PREVIEW)
        .Do([&](CDialog&) {
            EXPECT_EQ(crossSection->GetProcessLevel(), CProcessedGridLine::eSecGain);
            EXPECT_EQ(Radargram(), atGain);
        })
        .Click(IDCANCEL);
    Settings(plan);
    EXPECT_EQ(crossSection->GetProcessLevel(), CProcessedGridLine::eRaw) << "Cancel restores the level";
    EXPECT_EQ(Radargram(), raw) << "and renders it again";

    // OK from the cross-section view without a change keeps the level.
    Activate(crossSection);
    dialogs.Expect(IDD_SETTINGS).Click(IDOK);
    Settings(crossSection);
    EXPECT_EQ(crossSection->GetProcessLevel(), CProcessedGridLine::eRaw);
    // No script may be left over, so each of the three dialogs really opened.
    EXPECT_EQ(dialogs.Unused(), 0u);
}

// The numbers of a text, in order.
std::vector<double> Numbers(const std::string& text) {
    std::vector<double> numbers;
    // Takes an optional minus, digits and an optional fraction; letters and units are passed over.
    // "Z: 32T" gives 32, and a label such as "Pos(m)" adds nothing. A hyphen directly before a
    // digit counts as a sign.
    static const std::regex number(R"(-?\d+(\.\d+)?)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        numbers.push_back(std::stod(it->str()));
    return numbers;
}

TEST_F(CrossSectionInProgramTest, TheGPSReadOutIsThePlanViewsForThePointOnTheLine) {
    SurveyGen::SurveyOptions options = SurveyFolder::smallOptions();
    options.gps = true;
    OpenSurvey(options);
    Main()->ShowWindow(SW_SHOW);
    for (int type : {int(eXLine), int(eYLine)}) {
        SCOPED_TRACE(type == eXLine ? "X line" : "Y line");
        crossSection->ShowLine(2, 0, type);
        Activate(crossSection);
        // RDW_UPDATENOW paints before the call returns, so the data rectangle is read after the
        // new line has been drawn.
        crossSection->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const CRect data = crossSection->GetDataRect();
        // A third across and half way down: in a rectangle 300 by 200 this is 100 right of and 100
        // below its corner.
        const CPoint over = data.TopLeft() + CPoint(data.Width() / 3, data.Height() / 2);
        crossSection->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y));
        const std::string general = Main()->GetGeneralPaneText();
        const std::string gps = Main()->GetGPSPaneText();
        // The text before the label may hold other numbers, so it is cut off and exactly one must
        // remain, the position along the line.
        const std::vector<double> readout = Numbers(general.substr(general.find("Pos(m)")));
        ASSERT_EQ(readout.size(), 1u) << general;
        const double along = readout[0];

        // The same place in the plan view: the line's own coordinate across it.
        const CProcessedGridLine* line = crossSection->GetProcessedLine();
        ASSERT_NE(line, nullptr);
        const auto info = line->GetLineInfo();
        // An X line runs along x, so the position read gives x and the line's own coordinate gives
        // y. For a Y line the two change places.
        const double x = type == eXLine ? along : info.coordinates[0];
        const double y = type == eXLine ? info.coordinates[2] : along;
        Activate(plan);
        plan->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        CDC* dc = plan->GetDC();
        plan->OnPrepareDC(dc);
        const double s = plan->GetScale().value;
        // Metres times the scale give logical units, so 2 m at a scale of 50 is 100. LPtoDP then
        // applies the mapping set by OnPrepareDC and must run before the DC is released.
        POINT device{LONG(std::lround(x * s)), LONG(std::lround(y * s))};
        dc->LPtoDP(&device);
        plan->ReleaseDC(dc);
        plan->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(device.x, device.y));
        const std::string planGeneral = Main()->GetGeneralPaneText();
        const std::string planGps = Main()->GetGPSPaneText();
        const std::vector<double> world = Numbers(planGeneral.substr(planGeneral.find("X(m)")));
        ASSERT_EQ(world.size(), 2u) << planGeneral;
        // Rounding to whole units moves the point slightly, so one and a half units are allowed:
        // 0.03 m at a scale of 50.
        EXPECT_NEAR(world[0], x, 1.5 / s) << planGeneral;
        EXPECT_NEAR(world[1], y, 1.5 / s) << planGeneral;

        // "Lat: …, Long: …, E: …, N: …, Z: 32T" agree to within the plan view's pixel and the
        // texts' rounding; a degree of latitude or longitude here is more than 70 km.
        const std::vector<double> here = Numbers(gps), there = Numbers(planGps);
        ASSERT_EQ(here.size(), 5u) << gps;
        ASSERT_EQ(there.size(), 5u) << planGps;
        // Ties the reading to the survey's own latitude, so two views that agree on a wrong place
        // still fail.
        EXPECT_NEAR(here[0], 46.416, 0.01) << gps;
        const double metres = 1.5 / s + 0.01;
        // Dividing metres by 70e3 turns the tolerance into degrees. At a scale of 50 the 0.04 m
        // become about 5.7e-7 degrees, a little more than the true equivalent, as a degree is
        // longer than 70 km.
        EXPECT_NEAR(here[0], there[0], metres / 70e3) << gps << " | " << planGps;
        EXPECT_NEAR(here[1], there[1], metres / 70e3) << gps << " | " << planGps;
        EXPECT_NEAR(here[2], there[2], metres) << gps << " | " << planGps;
        EXPECT_NEAR(here[3], there[3], metres) << gps << " | " << planGps;
        EXPECT_EQ(here[4], there[4]);
    }
}

TEST_F(CrossSectionInProgramTest, BothViewsStepFromTheDocumentsCurrentLine) {
    SurveyGen::SurveyOptions options = SurveyFolder::smallOptions();
    options.yLines = 4;
    OpenSurvey(options);
    Main()->ShowWindow(SW_SHOW);
    struct Step {
        CView* view;
        Qt::Key key;
        const char* line; // what the cross-section shows afterwards
    };
    // Left and Right step through the Y lines, Up and Down through the X lines. After the plan
    // view reaches YLINE03, Left in the cross-section gives YLINE02, so both views step from one
    // shared line. The last step gives YLINE03 because YLINE02 was the latest Y line before the X
    // lines were visited; each direction keeps its own place.
    const Step steps[] = {
        {plan, Qt::Key_Right, "YLINE01"},
        {plan, Qt::Key_Right, "YLINE02"},
        {plan, Qt::Key_Right, "YLINE03"},
        {crossSection, Qt::Key_Left, "YLINE02"},
        {crossSection, Qt::Key_Left, "YLINE01"},
        {plan, Qt::Key_Right, "YLINE02"},
        {crossSection, Qt::Key_Right, "YLINE03"},
        {plan, Qt::Key_Left, "YLINE02"},
        {plan, Qt::Key_Up, "XLINE01"},
        {crossSection, Qt::Key_Up, "XLINE02"},
        {plan, Qt::Key_Down, "XLINE01"},
        {crossSection, Qt::Key_Right, "YLINE03"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.view == plan ? "plan view " : "cross-section ") + step.line);
        Activate(step.view);
        Press(step.key);
        EXPECT_EQ(ShownLine(), step.line);
    }
}

TEST_F(CrossSectionInProgramTest, TheGPSReadOutStaysTheSameOnceThePlanViewIsClosed) {
    SurveyGen::SurveyOptions options = SurveyFolder::smallOptions();
    options.gps = true;
    OpenSurvey(options);
    Main()->ShowWindow(SW_SHOW);
    crossSection->ShowLine(2, 0, eXLine);
    Activate(crossSection);
    // Repaints and moves the mouse to the same point of the data rectangle on both calls, so the
    // two texts can be compared exactly, with no tolerance.
    const auto readOut = [&] {
        crossSection->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const CRect data = crossSection->GetDataRect();
        const CPoint over = data.TopLeft() + CPoint(data.Width() / 3, data.Height() / 2);
        crossSection->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y));
        return std::string(Main()->GetGPSPaneText());
    };
    const std::string withPlan = readOut();
    // Five numbers must be present first, otherwise two empty read-outs would count as equal.
    ASSERT_EQ(Numbers(withPlan).size(), 5u) << withPlan;
    // Closing the frame takes its view with it, so plan must not be used after this; the view
    // count confirms that only the cross-section is left.
    plan->GetParentFrame()->SendMessage(WM_CLOSE);
    Pump();
    ASSERT_EQ(Views(doc).size(), 1u);
    EXPECT_EQ(readOut(), withPlan);
}

} // namespace
