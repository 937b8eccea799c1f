/*
 * Checks the identity, parameter text and declarations of CCdpPrcMinMaxReduction through a small
 * subclass that supplies the missing override, then the result of its two-block Process on cleared
 * blocks.
 */
#include "Tarnex3/process/CdpPrcMinMaxReduction.h"

#include "ktq_utils/Uid.h"

#include <gtest/gtest.h>

namespace {

// The class leaves the framework's Process open; a user of the library completes it.
class CompletedMinMax : public CCdpPrcMinMaxReduction {
protected:
    int Process(BrixDataPtr&, BrixDataPtr&, BrixDataPtr*) const override { return 0; }
};

} // namespace

TEST(MinMaxReductionTest, ParametersDeclarationAndTheTwoBlockProcess) {
    static_assert(std::is_abstract_v<CCdpPrcMinMaxReduction>);
    CompletedMinMax process;
    EXPECT_EQ(KTQ::Str2UID("MMREDU"), process.GetUID());
    EXPECT_EQ(1u, process.GetParamCount());
    EXPECT_EQ("REDUCT=2", process.GetParams().substr(0, 8));
    EXPECT_EQ("MinMax Reduction", process.GetDeclaration(-1));

    EXPECT_EQ(0, process.SetParams("REDUCT=4"));
    EXPECT_EQ(0u, process.GetParams().find("REDUCT=4"));
    // The declaration carries the current value with six decimals, so the 4 set above reads
    // 4.000000.
    const std::string declaration = process.GetDeclaration(0);
    EXPECT_NE(std::string::npos, declaration.find("=4.000000")) << declaration;

    BrixDataPtr out;
    BrixDataPtr in;
    BrixClear(&out);
    BrixClear(&in);
    // The three-argument override in CompletedMinMax hides the base's two-argument Process, so the
    // call needs a base reference.
    CCdpPrcMinMaxReduction& reduction = process;
    EXPECT_EQ(-1, reduction.Process(out, in));
    EXPECT_EQ(0u, process.EdgeEffect(false));
}
