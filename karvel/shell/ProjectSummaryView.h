#pragma once
// Stands in for the cross-section and plan views until they exist: shows which project and
// grid a document holds, and nothing for a document without a project.

#include "platform/gui/CView.h"

class CProjectSummaryView : public CView {
    DECLARE_DYNCREATE(CProjectSummaryView)

public:
    void OnDraw(CDC* dc) override;
};
