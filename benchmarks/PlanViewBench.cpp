// The plan view over a generated survey of 100 lines (50 X and 50 Y lines of 500 traces of 512
// samples over 25 m x 25 m, 0.1 m cells: a slice of 250 x 250 cells), in an offscreen window of
// 800 x 600: the first picture after opening (every line processed from its raw data up to the
// slice level, gridded, rendered and painted), and a change of the current slice until the new
// picture is painted, once every line's slice level is in memory.

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/data/QsfGprLines.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/draw/KTQCBitmap.h"
#include "karvel/views/KVLPlanView.h"

#include "BenchSurveyFolder.h"
#include "platform/gui/CWinApp.h"
#include "platform/gui/GuiApplication.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>

namespace {

class PlanBench {
public:
    PlanBench() : m_folder(50) {
        GuiApplication::Ensure();
        m_frame.Create(nullptr, "Frame", WS_VISIBLE, CRect(0, 0, 820, 620), nullptr, 0);
    }

    // A document as an opened project holds it; nothing of its lines is processed yet.
    std::unique_ptr<CKVLDoc> OpenDocument() {
        auto doc = std::make_unique<CKVLDoc>();
        doc->m_bAutoDelete = FALSE;
        if (doc->m_QsfGprDataFiles.LoadQsfXmlFile(m_folder.project().c_str()) != 1)
            Fail("the project does not load");
        SProcessParams& p = *doc->GetProcessParams();
        p.Dewow = p.BackgroundSubtraction = p.Migration = p.Envelope = p.SliceProcessing = true;
        p.AmplitudeEqualization = true;
        p.AmplitudeAttenuation = 1.0;
        p.AmpEqStartGain = 1.0;
        p.AmpEqMaxGain = 2000.0;
        p.XY_Slice = 2;
        p.GPRVelocity = KTQ::SMeasure(0.1, KTQ::eMeterPerNanosecond);
        p.SliceResolution = KTQ::SMeasure(0.1, KTQ::eMeter);
        p.SliceThickness = KTQ::SMeasure(0.1, KTQ::eMeter);
        p.MaxSliceDepth = KTQ::SMeasure(1.0, KTQ::eMeter);
        p.InterpolationLimit = KTQ::SMeasure(0.75, KTQ::eMeter);
        p.DataLimitType = CQsfGprLines::Outer;
        CQsfGprLines geometry;
        geometry.GetDataBounds(p.DataLimit, doc->m_QsfGprDataFiles.GetDataBlock(), CQsfGprLines::Outer, 0);
        SViewSettings& v = *doc->GetViewSettings();
        v.DisplayUnit = KTQ::eMeter;
        v.Slice_Sensitivity = 100;
        v.Lines_Colour = RGB(0, 0, 0);
        SViewSettings::SetColourMapName(v.Slice_Colour_Map, "jet.cmp");
        SViewSettings::SetColourMapName(v.CrossSection_Colour_Map, "bone.cmp");
        doc->m_pLocalWorldSettings->LineDisplay.Selected[SLineDisplaySettings::LocalXY] = true;
        auto* lines = new CProcessedLineMng(doc.get(), &doc->m_QsfGprDataFiles, 0);
        doc->SetLineManager(lines);
        CString error;
        if (!lines->LoadDataSet(m_folder.project().c_str(), error))
            Fail(error.GetString());
        lines->DoInitialSetup();
        doc->CreateBuilders();
        doc->SelectSlice(nullptr, 0);
        return doc;
    }

    // A plan view of the document, activated and painted: the first picture.
    CKVLPlanView* ShowPlanView(CKVLDoc& doc) {
        auto* view = new CKVLPlanView;
        view->Create(nullptr, "Plan", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &m_frame, 1);
        doc.AddView(view);
        view->OnActivateView(TRUE, view, nullptr);
        view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        if (!view->GetSliceImage())
            Fail("the first slice cannot be drawn");
        return view;
    }

    static void Fail(const std::string& why) {
        std::cerr << "plan_view_bench: " << why << "\n";
        std::exit(1);
    }

private:
    BenchSurveyFolder m_folder;
    CWinApp m_app;
    CWnd m_frame;
};

PlanBench& Bench() {
    static PlanBench bench;
    return bench;
}

void BM_FirstPictureAfterOpening(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CKVLDoc> doc = Bench().OpenDocument();
        state.ResumeTiming();
        CKVLPlanView* view = Bench().ShowPlanView(*doc);
        state.PauseTiming();
        view->DestroyWindow();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstPictureAfterOpening)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SliceChangeUntilPainted(benchmark::State& state) {
    std::unique_ptr<CKVLDoc> doc = Bench().OpenDocument();
    CKVLPlanView* view = Bench().ShowPlanView(*doc);
    const int count = int(doc->GetLineManager()->m_sliceList.GetSize());
    // Every line's slice level made once, as after the user has seen every slice.
    for (int slice = 0; slice < count; ++slice)
        doc->SelectSlice(view, slice);
    int slice = 0;
    for (auto _ : state) {
        slice = (slice + 1) % count;
        doc->SelectSlice(view, slice); // as Page Down does
        view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    const KTQCBitmap* image = view->GetSliceImage();
    state.counters["slices"] = count;
    state.counters["cells"] =
        image ? double(image->GetBitmap()->GetWidth()) * image->GetBitmap()->GetHeight() : 0;
    view->DestroyWindow();
}
BENCHMARK(BM_SliceChangeUntilPainted)->Unit(benchmark::kMillisecond);

// The painting part of a slice change alone: the same picture painted again.
void BM_RepaintOnly(benchmark::State& state) {
    std::unique_ptr<CKVLDoc> doc = Bench().OpenDocument();
    CKVLPlanView* view = Bench().ShowPlanView(*doc);
    for (auto _ : state)
        view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    view->DestroyWindow();
}
BENCHMARK(BM_RepaintOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
