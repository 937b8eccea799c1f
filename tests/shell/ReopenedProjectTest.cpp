// A project processed in a first session and opened again makes the same slices: what the first
// session estimated is used as the project file keeps it.

#include "FrameFixture.h"
#include "SurveyFolder.h"

#include "karvel/data/Slice.h"
#include "karvel/data/SliceValues.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/runtime/INIAccess.h"
#include "karvel/shell/DataProcessingDlgIds.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

class ReopenedProjectTest : public FrameFixture {
protected:
    // Every slice's cells; an empty one for a slice that could not be made.
    static std::vector<std::vector<int16_t>> Slices(CKVLDoc& doc) {
        std::vector<std::vector<int16_t>> slices;
        CSlice& builder = *doc.GetSlice();
        for (int i = 0; i < builder.GetSliceCount(); ++i) {
            builder.SetCurrentSlice(i);
            slices.push_back(builder.CalculateSliceCDP()
                                 ? SSliceValues::Copy(builder.GetSliceGrid(), builder.GetRaster()).values
                                 : std::vector<int16_t>());
        }
        return slices;
    }
};

TEST_F(ReopenedProjectTest, TheSlicesOfTheFirstSessionAreThoseOfEveryLaterOne) {
    SurveyFolder survey(SurveyFolder::smallOptions());
    Start();
    // The first session as the user meets it: the processing asked for and accepted, the
    // amplitude equalisation and the cross-section gain estimated.
    CKVLDoc* doc = OpenAcceptingProcessing(survey.summary().projectPath);
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->GetProcessParams()->AmplitudeEqualization);
    ASSERT_FALSE(doc->GetProcessParams()->AmplitudeEqualizationUser);
    const std::vector<std::vector<int16_t>> first = Slices(*doc);
    ASSERT_GT(first.size(), 2u);
    for (const std::vector<int16_t>& values : first)
        ASSERT_TRUE(std::any_of(values.begin(), values.end(), [](int16_t v) { return v != 0; }));
    const double firstAttenuation = doc->GetProcessParams()->AmplitudeAttenuation;
    doc->OnCloseDocument();
    Pump();

    for (int session = 2; session <= 3; ++session) {
        SCOPED_TRACE(session);
        doc = Open(survey.summary().projectPath);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->GetProcessParams()->AmplitudeAttenuation, firstAttenuation);
        EXPECT_EQ(Slices(*doc), first);
        doc->OnCloseDocument();
        Pump();
    }
    EXPECT_EQ(dialogs.Unused(), 0u);
}

} // namespace
