#pragma once
// A generated survey opened into a document as the slice and export tests use it: dewow and
// background subtraction, combined grid, 0.1 m cells and slices down to 0.5 m over the outer data
// rectangle, metres, the jet colour map; its lines loaded and the builders made.

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/data/QsfGprLines.h"
#include "karvel/doc/KVLDoc.h"

#include <gtest/gtest.h>

#include <string>

inline void OpenSlicedSurvey(CKVLDoc& doc, const std::string& project) {
    ASSERT_EQ(doc.m_QsfGprDataFiles.LoadQsfXmlFile(project.c_str()), 1);
    SProcessParams& p = *doc.GetProcessParams();
    p.Dewow = p.BackgroundSubtraction = p.SliceProcessing = true;
    p.XY_Slice = 2;
    p.GPRVelocity = KTQ::SMeasure(0.1, KTQ::eMeterPerNanosecond);
    p.SliceResolution = KTQ::SMeasure(0.1, KTQ::eMeter);
    p.SliceThickness = KTQ::SMeasure(0.1, KTQ::eMeter);
    p.MaxSliceDepth = KTQ::SMeasure(0.5, KTQ::eMeter);
    p.InterpolationLimit = KTQ::SMeasure(3.0, KTQ::eMeter);
    p.DataLimitType = CQsfGprLines::Outer;
    CQsfGprLines geometry;
    ASSERT_TRUE(
        geometry.GetDataBounds(p.DataLimit, doc.m_QsfGprDataFiles.GetDataBlock(), CQsfGprLines::Outer, 0));
    SViewSettings& v = *doc.GetViewSettings();
    v.DisplayUnit = KTQ::eMeter;
    v.Slice_Sensitivity = 100;
    SViewSettings::SetColourMapName(v.Slice_Colour_Map, "jet.cmp");
    SViewSettings::SetColourMapName(v.CrossSection_Colour_Map, "jet.cmp");
    auto* lines = new CProcessedLineMng(&doc, &doc.m_QsfGprDataFiles, 0);
    doc.SetLineManager(lines);
    CString error;
    ASSERT_TRUE(lines->LoadDataSet(project.c_str(), error)) << error.GetString();
    lines->DoInitialSetup();
    doc.CreateBuilders();
    ASSERT_NE(doc.GetSlice(), nullptr);
}
