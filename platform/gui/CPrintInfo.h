/*
 * Bundles the dialog request, the page limits and the loop's progress; the constructor points m_pd
 * at the sibling arrays, so the object has to stay at one address.
 */
#pragma once
// One print job's state as the view's printing operations see it.

#include "platform/gui/WinPrint.h"
#include "platform/win/CRect.h"
#include "platform/win/WinTypes.h"

struct CPrintInfo {
    CPrintInfo() {
        m_pd.lStructSize = sizeof(PRINTDLGEX);
        m_pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOCURRENTPAGE | PD_HIDEPRINTTOFILE;
        // Equals the length of m_ranges, which receives the chosen ranges.
        m_pd.nMaxPageRanges = 10;
        m_pd.lpPageRanges = m_ranges;
        m_pd.nCopies = 1;
        m_pd.nStartPage = START_PAGE_GENERAL;
        m_devMode.dmFields = DM_ORIENTATION;
        m_devMode.dmOrientation = DMORIENT_PORTRAIT;
        m_pd.hDevMode = &m_devMode;
    }
    // A copied m_pd would still point into the first object's m_ranges and m_devMode.
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nMinPage = 1;
    // 0xFFFF means the last page is unknown; CView::OnPrepareDC then stops after page 1.
    UINT m_nMaxPage = 0xFFFF;
    CRect m_rectDraw;
    // The print dialog's request and answer.
    PRINTDLGEX m_pd{};
    PRINTPAGERANGE m_ranges[10]{};
    DEVMODEA m_devMode{};

    void SetMinPage(UINT page) { m_nMinPage = page; }
    void SetMaxPage(UINT page) { m_nMaxPage = page; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
};
