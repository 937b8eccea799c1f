/*
 * Tests the process classes, the toolbox that creates them and the chain that links them so that
 * data is pulled through. A caller asks the chain's last process for data; each process asks its
 * own data source, down to TestSource, which copies out a fixed block. The tests compare a chain
 * with direct toolbox calls and cover result codes, the record of served requesters, parameter
 * texts, the catalogue and relinking after inserts and removals. The sources belong to the tests,
 * not to the processes that read them.
 */
#include "Tarnex3/process/ProcessChain.h"
#include "FilterBlocks.h"
#include "Tarnex3/CdpProcessToolbox.h"
#include "Tarnex3/process/CdpPrcAgcGain.h"

#include "ktq_utils/Uid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using FilterBlocks::Make;
using FilterBlocks::Read;

namespace {

// A data source over one block: every request gets a fresh copy.
class TestSource : public ICdpDataSource {
public:
    // Passing false for withGpr makes GprParamPtr() return null, for the tests of a source without
    // GPR parameters.
    TestSource(int32_t samples, int32_t traces, const std::vector<int16_t>& values, bool withGpr = true)
        : m_withGpr(withGpr) {
        BrixClear(&m_block);
        Make(&m_block, samples, traces, 1, values);
    }
    ~TestSource() override { BrixRelease(&m_block); }

    const SEGprParam* GprParamPtr() const override { return m_withGpr ? &m_gpr : nullptr; }
    bool GetAvailableRange(Brix3DDataAxis* range, int) const override {
        *range = m_block.view;
        return true;
    }
    // Ignores the requested range and the requester and copies the whole block. The failure return
    // comes before out is touched, so a block that is gone afterwards was released by the calling
    // process. last + 1 is the element count of an axis that starts at 0.
    int GetDataCdp(BrixDataPtr& out, const Brix3DDataAxis*, const void*) const override {
        if (m_fail)
            return -7;
        Make(&out, m_block.view.axis[0].last + 1, m_block.view.axis[1].last + 1, 1, Read(m_block));
        return 0;
    }
    bool SourceChanged(const void*) const override { return false; }
    // A nonzero number that the tests can recognise after it has passed through a chain.
    unsigned int EdgeEffect(bool) const override { return 7; }

    // 20.5, 0.4 and 250 appear again as literals in the direct toolbox calls, so they have to
    // change together.
    SEGprParam m_gpr{0.25, 20.5, 0.4, 250, 0.5};
    BrixDataPtr m_block;
    bool m_withGpr;
    bool m_fail = false;
};

unsigned long Uid(const char* id) {
    return KTQ::Str2UID(id);
}

// Two blocks cleared at the start and released at scope end, also when a failed ASSERT leaves the
// test early.
struct Blocks {
    Blocks() {
        BrixClear(&a);
        BrixClear(&b);
    }
    ~Blocks() {
        BrixRelease(&a);
        BrixRelease(&b);
    }
    BrixDataPtr a, b;
};

const std::vector<int16_t> Values = FilterBlocks::PseudoRandom(200 * 6, 5, -2000, 2000);

TEST(ProcessChainTest, AChainGivesWhatTheStaticCallsGive) {
    TestSource source(200, 6, Values);
    CProcessChain chain(&source);
    ASSERT_TRUE(chain.AddProcess(Uid("DEWOW@"), -1, false));
    ASSERT_TRUE(chain.AddProcess(Uid("SECCGN"), -1, false));
    ASSERT_EQ(0, chain.GetProcessPtr(1)->SetParams("ATTENU=2.00\nSTRTGN=2.00\nMAXGN@=50"));
    Blocks pulled;
    // Asking the last process pulls the data through the dewow first and then the gain, the order
    // of the two direct calls below.
    ASSERT_EQ(0, chain.ResultData()->GetDataCdp(pulled.a, nullptr, this));

    Blocks direct;
    // Both output blocks get the full 200 by 6 size, filled with zeros, before the direct calls
    // write to them.
    Make(&direct.a, 200, 6, 1, std::vector<int16_t>(Values.size()));
    Make(&direct.b, 200, 6, 1, std::vector<int16_t>(Values.size()));
    // 1.33 is the default window, which the chain's dewow still has because only the gain was
    // given parameters. In the next call 2, 2 and 50 repeat the values set for the gain above.
    ASSERT_EQ(0, CCdpProcessToolbox::CdpDewow(direct.a, source.m_block, nullptr, 1.33, 250, 0.4));
    ASSERT_EQ(0, CCdpProcessToolbox::CdpSec2Gain(direct.b, direct.a, 2, 2, 50, 20.5, 0.4, 250, nullptr));
    EXPECT_EQ(Read(direct.b), Read(pulled.a));
    // With true the value takes in the sources below, hence the 7 of TestSource; with false it is
    // the process's own, 0 for this gain.
    EXPECT_EQ(7u, chain.ResultData()->EdgeEffect(true));
    EXPECT_EQ(0u, chain.GetProcessPtr(1)->EdgeEffect(false));
}

TEST(ProcessChainTest, ResultCodesOfTheClassLayer) {
    CCdpProcessToolbox toolbox;
    CCdpProcess* agc = toolbox.GetProcess(Uid("AGC@@@"));
    Blocks out;
    // Filled on purpose: a failed GetDataCdp() must leave no old data behind, so block is null
    // afterwards.
    Make(&out.a, 4, 1, 1, {1, 2, 3, 4});
    EXPECT_EQ(-200, agc->GetDataCdp(out.a, nullptr, this));
    EXPECT_EQ(nullptr, out.a.block);
    EXPECT_EQ(nullptr, agc->GprParamPtr());
    Brix3DDataAxis range{};
    EXPECT_FALSE(agc->GetAvailableRange(&range, 0));

    // -201 reports a source without GPR parameters, while -200 above meant no source at all. An
    // error from the source itself, here -7, is handed on unchanged.
    TestSource noGpr(200, 6, Values, false);
    agc->SetDataSource(&noGpr);
    EXPECT_EQ(-201, agc->GetDataCdp(out.a, nullptr, this));
    TestSource failing(200, 6, Values);
    failing.m_fail = true;
    agc->SetDataSource(&failing);
    EXPECT_EQ(-7, agc->GetDataCdp(out.a, nullptr, this));
    EXPECT_EQ(nullptr, out.a.block);

    // -999 answers both a null process and one of the wrong type. The codes differ in meaning from
    // those of GetDataCdp(): here -205 stands for no source and -200 for no GPR parameters.
    EXPECT_EQ(-999, toolbox.SecAutoSetParams(agc, 0.5, 0.1, 0, 0.01, nullptr, 90, 250));
    EXPECT_EQ(-999, toolbox.SecAutoSetParams(nullptr, 0.5, 0.1, 0, 0.01, nullptr, 90, 250));
    CCdpProcess* sec2 = toolbox.GetProcess(Uid("SECCGN"));
    EXPECT_EQ(-205, toolbox.SecAutoSetParams(sec2, 0.5, 0.1, 0, 0.01, nullptr, 90, 250));
    sec2->SetDataSource(&noGpr);
    EXPECT_EQ(-200, toolbox.SecAutoSetParams(sec2, 0.5, 0.1, 0, 0.01, nullptr, 90, 250));
    TestSource source(200, 6, Values);
    sec2->SetDataSource(&source);
    // A first number of 0 is refused with -201 and the parameters stay at their defaults; the next
    // call, with 0.5, replaces them.
    EXPECT_EQ(-201, toolbox.SecAutoSetParams(sec2, 0, 0.1, 0, 0.01, nullptr, 90, 250));
    EXPECT_EQ("ATTENU=5.00\nSTRTGN=1.00\nMAXGN@=500", sec2->GetParams());
    EXPECT_GE(toolbox.SecAutoSetParams(sec2, 0.5, 0.1, 0, 0.01, nullptr, 90, 250), 0);
    EXPECT_NE("ATTENU=5.00\nSTRTGN=1.00\nMAXGN@=500", sec2->GetParams());
}

TEST(ProcessChainTest, ServedRequestersAreForgottenOnNewParameters) {
    TestSource source(200, 6, Values);
    CCdpPrcAgcGain agc;
    // Only the addresses matter; they tell the two requesters apart.
    int r1 = 0, r2 = 0;
    EXPECT_FALSE(agc.SourceChanged(&r1));
    agc.SetDataSource(&source);
    Blocks out;
    ASSERT_EQ(0, agc.GetDataCdp(out.a, nullptr, &r1));
    ASSERT_EQ(0, agc.GetDataCdp(out.a, nullptr, &r1));
    // True stands for a requester already served under the present parameters and source. r2 has
    // not asked for data, so it gets false.
    EXPECT_TRUE(agc.SourceChanged(&r1));
    EXPECT_FALSE(agc.SourceChanged(&r2));
    EXPECT_EQ(0, agc.SetParams("MAXGN@=20"));
    EXPECT_FALSE(agc.SourceChanged(&r1));
    ASSERT_EQ(0, agc.GetDataCdp(out.a, nullptr, &r1));
    // Setting a source clears the record even when it is the same source as before.
    agc.SetDataSource(&source);
    EXPECT_FALSE(agc.SourceChanged(&r1));

    // The same block pointer comes back, so the auxiliary data is not a copy; out still releases
    // the block.
    EXPECT_EQ(0, agc.SetAuxDataCdp(&out.a));
    EXPECT_EQ(out.a.block, agc.GetAuxDataCdp()->block);
    agc.SetAuxDataCdp(nullptr);
    EXPECT_EQ(nullptr, agc.GetAuxDataCdp()->block);
}

TEST(ProcessChainTest, ParametersAndDeclarationsThroughAProcess) {
    CCdpProcessToolbox toolbox;
    CCdpProcess* agc = toolbox.GetProcess(Uid("AGC@@@"));
    // The slot after '=' holds the current value with six decimals, while the default on the next
    // line keeps its fixed text 1.5.
    EXPECT_EQ(0u, agc->GetDeclaration(0).find("D\nWINDOW=1.500000\n1.5\n0.1\n"));
    EXPECT_EQ("AGC Gain", agc->GetDeclaration(-1));
    std::string text;
    EXPECT_FALSE(agc->GetDeclaration(text, 2));
    CCdpProcess* weg = toolbox.GetProcess(Uid("WEGGN@"));
    ASSERT_EQ(0, weg->SetParams("ALPHA@=0.50\nBETA@@=2.00"));
    EXPECT_EQ(0u, weg->GetDeclaration(0).find("D\nALPHA@=0.500000\n"));
    EXPECT_EQ(0u, weg->GetDeclaration(1).find("D\nBETA@@=2.000000\n"));

    // A text longer than the first buffer comes back whole.
    CCdpProcess* shift = toolbox.GetProcess(Uid("COMBSH"));
    // 1e300 printed with three decimals has 301 digits before the point; with the names and the
    // velocity the text is 325 characters long. The digits after the leading 1 are those of the
    // nearest double.
    ASSERT_EQ(0, shift->SetParams("DATUM@=1e300"));
    EXPECT_GT(shift->GetParams().size(), 300u);
    EXPECT_EQ(0u,
              shift->GetParams().find("TPVELO=0.100\nDATUM@=1000000000000000052504760255204420248704468581"));

    ASSERT_EQ(0, agc->SetParams("WINDOW=3.0\nMAXGN@=20"));
    EXPECT_EQ(0, toolbox.SetProcessParamsToDefaults(agc));
    EXPECT_EQ("WINDOW=1.5\nMAXGN@=500", agc->GetParams());
    EXPECT_EQ(0, toolbox.SetProcessParamsToDefaults(shift));
    EXPECT_EQ("TPVELO=0.100\nDATUM@=0.000", shift->GetParams());
    CCdpProcess* dewow = toolbox.GetProcess(Uid("DEWOW@"));
    ASSERT_EQ(0, dewow->SetParams("WINDOW=2.00"));
    EXPECT_EQ(-1, toolbox.SetProcessParamsToDefaults(dewow)); // its declaration has a unit line
    EXPECT_EQ("WINDOW=2.00", dewow->GetParams());
    EXPECT_EQ(0, toolbox.SetProcessParamsToDefaults(nullptr));
}

TEST(ProcessChainTest, CatalogueListsItsTypes) {
    CCdpProcessToolbox toolbox;
    std::vector<CCdpProcessToolbox::SProcessTypeDef> defs;
    toolbox.GetProcessTypeDefArray(defs);
    // The 13 entries include headings such as GAIN@@ beside the processes that can be created, of
    // which there are 7. Index 0 among those 7 is SECCGN, the third entry here.
    ASSERT_EQ(13u, defs.size());
    const char* const order[] = {"DATPRC", "GAIN@@", "SECCGN", "AGC@@@", "WEGGN@", "CONST@", "FILTER",
                                 "TIMFLT", "DEWOW@", "OPERTN", "ANDSEP", "COMBSH", "OTHER@"};
    for (size_t i = 0; i < defs.size(); ++i)
        EXPECT_EQ(Uid(order[i]), defs[i].uid) << i;
    EXPECT_EQ("Gain proceses that in some manner amplifies (or de amplifies) signal.", defs[1].description);
    EXPECT_EQ("Topo shift", defs[11].name);
    EXPECT_EQ(3u, defs[11].level);
    EXPECT_EQ(1u, defs[11].kind);

    ASSERT_EQ(7u, toolbox.GetAvailableProcessCount());
    CCdpProcessToolbox::SProcessTypeDef def;
    EXPECT_EQ(Uid("SECCGN"), toolbox.GetAvailableProcessUID(0, &def));
    EXPECT_EQ("SEC2 Gain", def.name);
    EXPECT_EQ(2u, def.level);
    EXPECT_EQ(Uid("COMBSH"), toolbox.GetAvailableProcessUID(6, nullptr));
    EXPECT_EQ(0u, toolbox.GetAvailableProcessUID(7, &def));

    EXPECT_EQ("Dewow", toolbox.GetDeclaration(Uid("DEWOW@"), -1));
    // Ids the toolbox does not offer give empty, null or zero results instead of an error.
    for (const char* unknown : {"TOPOSH", "BGSUB@", "MMREDU"}) {
        EXPECT_EQ("", toolbox.GetDeclaration(Uid(unknown), -1)) << unknown;
        EXPECT_EQ(nullptr, toolbox.GetProcess(Uid(unknown))) << unknown;
        EXPECT_EQ(0u, toolbox.GetDeclarationParamCount(Uid(unknown))) << unknown;
    }
    EXPECT_EQ(3u, toolbox.GetDeclarationParamCount(Uid("SECCGN")));
    CCdpProcess* p = toolbox.GetProcess(Uid("CONST@"));
    toolbox.ReleaseProcess(p);
    CCdpPrcAgcGain stranger;
    toolbox.ReleaseProcess(&stranger); // not the toolbox's: left alone
}

TEST(ProcessChainTest, ChainsAreAddedToRemovedFromAndRelinked) {
    TestSource source(200, 6, Values);
    CProcessChain chain(&source);
    // An empty chain hands out its source directly.
    EXPECT_EQ(&source, chain.ResultData());
    ASSERT_TRUE(chain.AddProcess(Uid("AGC@@@"), -1, false));
    // Position 1 equals the size, so this appends as -1 does. Position 3 is past the end of two
    // and is refused, as is an id the toolbox does not create; neither refusal changes the size.
    ASSERT_TRUE(chain.AddProcess(Uid("CONST@"), 1, false));
    EXPECT_FALSE(chain.AddProcess(Uid("WEGGN@"), 3, false));
    EXPECT_FALSE(chain.AddProcess(Uid("BGSUB@"), -1, false));
    ASSERT_EQ(2u, chain.Size());
    // The insert at 0 shifts the others up, giving WEGGN@, AGC@@@, CONST@. The new first process
    // reads from the source, and the former first one now reads from it.
    ASSERT_TRUE(chain.AddProcess(Uid("WEGGN@"), 0, false));
    ASSERT_EQ(3u, chain.Size());
    EXPECT_EQ(Uid("WEGGN@"), chain.GetProcessPtr(0)->GetUID());
    EXPECT_EQ(&source, chain.GetProcessPtr(0)->GetDataSource());
    EXPECT_EQ(chain.GetProcessPtr(0), chain.GetProcessPtr(1)->GetDataSource());
    EXPECT_EQ(chain.GetProcessPtr(2), chain.ResultData());
    EXPECT_EQ(nullptr, chain.GetProcessPtr(3));

    Blocks out;
    int requester = 0;
    ASSERT_EQ(0, chain.ResultData()->GetDataCdp(out.a, nullptr, &requester));
    EXPECT_TRUE(chain.ResultData()->SourceChanged(&requester));
    // The last process forgets its requester although the process it reads from stays, so a change
    // at the head is noticed at the end of the chain.
    EXPECT_TRUE(chain.RemoveProcess(0));
    EXPECT_FALSE(chain.ResultData()->SourceChanged(&requester));
    // Two processes are left, so 2 is already out of range.
    EXPECT_FALSE(chain.RemoveProcess(2));
    EXPECT_TRUE(chain.RemoveProcess(0));
    ASSERT_EQ(1u, chain.Size());
    EXPECT_EQ(&source, chain.GetProcessPtr(0)->GetDataSource());
    EXPECT_EQ(chain.GetProcessPtr(0), chain.ResultData());
    EXPECT_TRUE(chain.RemoveProcess(0));
    EXPECT_EQ(&source, chain.ResultData());
}

} // namespace
