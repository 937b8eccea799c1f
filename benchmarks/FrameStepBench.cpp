// Page Down in the real program's frame (offscreen): main window of 1280 x 1000 with tool bar and
// status bar, the cross-section view and the plan view of the opened project side by side, collected
// lines, fiducials and the information block drawn, on the real-size grid (100 lines of 200 traces of
// 425 samples with GPS files, processed with the dialog's suggestions). Timed from the key until
// every window has painted what the step changed; every line's slice level is in memory, as after
// the user has seen every slice once. The counter "renders" is the slice pictures made per step.

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/data/Slice.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/shell/DataProcessingDlgIds.h"
#include "karvel/shell/KVL.h"
#include "karvel/shell/MainFrm.h"

#include "RealSizeGrid.h"
#include "common/TempFolder.h"
#include "common/TempHome.h"
#include "platform/gui/CView.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/ScriptedDialogs.h"
#include "platform/gui/WindowRecord.h"
#include "platform/win/MessageBoxProvider.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& why) {
    std::cerr << "frame_step_bench: " << why << "\n";
    std::exit(1);
}

// Every posted message, timer-free event and paint that is waiting.
void Settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

class FrameBench {
public:
    FrameBench() {
        const fs::path program = fs::path(m_home.Root()) / "program";
        fs::create_directories(program / "COLMAP");
        for (const char* map : {"jet.cmp", "bone.cmp"})
            fs::copy_file(fs::path(KARVEL_SOURCE_DIR) / "karvel/res/COLMAP" / map, program / "COLMAP" / map);
        setenv("KARVEL_PROGRAM_DIR", program.c_str(), 1);
        m_project = WriteRealSizeGrid(m_survey.dir());
        if (m_project.empty())
            Fail("the grid cannot be written");
        // Questions after the opening (the GPS advice) are declined.
        MessageBoxProvider::Install([](HWND, const char*, const char*, UINT) { return IDNO; });
        m_app = std::make_unique<CKVLApp>();
        if (!m_app->InitInstance())
            Fail("the program does not start");
        m_app->m_pMainWnd->MoveWindow(0, 0, 1280, 1000);
        Settle();
        // The processing dialog of a first opening, taken as suggested.
        m_dialogs.Expect(IDD_DATAPROCESSING).Click(IDOK);
        m_doc = dynamic_cast<CKVLDoc*>(m_app->OpenDocumentFile(m_project.c_str()));
        if (!m_doc)
            Fail("the project does not open");
        Settle();
        for (POSITION p = m_doc->GetFirstViewPosition(); p;)
            m_views.push_back(m_doc->GetNextView(p));
        if (m_views.size() != 2)
            Fail("the opening does not show both views");
        CView* plan = nullptr;
        if (!m_doc->GetSelection()->GetPlanView(plan))
            Fail("no plan view");
        m_plan = window_record::WidgetOf(plan->GetSafeHwnd());
        m_slices = int(m_doc->GetLineManager()->m_sliceList.GetSize());
        // Every slice once: every line's slice level in memory.
        for (int i = 0; i < m_slices; ++i)
            PageDown();
        Press(Qt::Key_Home);
    }

    ~FrameBench() {
        m_app->m_pMainWnd->SendMessage(WM_CLOSE);
        m_app->ExitInstance();
        m_app.reset();
        Settle();
        unsetenv("KARVEL_PROGRAM_DIR");
    }

    // Page Down as the key arrives at the plan view, until everything is painted; back to the first
    // slice from the last.
    void PageDown() {
        if (m_doc->GetCurrentSlice(false) >= m_slices - 1)
            Press(Qt::Key_Home);
        else
            Press(Qt::Key_PageDown);
    }

    int SliceCount() const { return m_slices; }
    int Renders() const { return m_doc->GetSlice()->GetDrawCount(); }

private:
    void Press(int key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(m_plan, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(m_plan, &up);
        Settle();
    }

    TempHome m_home;
    TempFolder m_survey;
    std::string m_project;
    ScriptedDialogs m_dialogs{[](const std::string& problem) { Fail(problem); }};
    std::unique_ptr<CKVLApp> m_app;
    CKVLDoc* m_doc = nullptr;
    std::vector<CView*> m_views;
    QWidget* m_plan = nullptr;
    int m_slices = 0;
};

FrameBench& Bench() {
    static FrameBench bench;
    return bench;
}

void BM_PageDownUntilPainted(benchmark::State& state) {
    FrameBench& bench = Bench();
    const int before = bench.Renders();
    for (auto _ : state)
        bench.PageDown();
    state.counters["slices"] = bench.SliceCount();
    state.counters["renders"] = double(bench.Renders() - before) / double(state.iterations());
}
BENCHMARK(BM_PageDownUntilPainted)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    GuiApplication::Ensure();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
