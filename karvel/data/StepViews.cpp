/*
 * Holds two blocks in swapped axis order for the object's lifetime, so both must outlive it.
 */
#include "karvel/data/StepViews.h"

#include "karvel/data/BrixFileData.h"

CStepViews::CStepViews(BrixDataPtr& source, BrixDataPtr& target) : m_source(source), m_target(target) {
    BrixClear(&m_in);
    BrixClear(&m_out);
    // Swapped before the views are taken, so that these see samples first.
    BrixSwapAxes(&m_source, 0, 1);
    BrixSwapAxes(&m_target, 0, 1);
    BrixTraceView(&m_in, 'T', &m_source);
    BrixTraceView(&m_out, 'T', &m_target);
}

CStepViews::~CStepViews() {
    Restore();
    BrixRelease(&m_in);
    BrixRelease(&m_out);
}

// A second swap would undo the first, so the flag lets the destructor follow an explicit call.
void CStepViews::Restore() {
    if (!m_swapped)
        return;
    BrixSwapAxes(&m_source, 0, 1);
    BrixSwapAxes(&m_target, 0, 1);
    m_swapped = false;
}
