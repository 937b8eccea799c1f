/*
 * Shares both blocks into local pointers, intersects their views and hands the narrowed view back
 * through Finish.
 */
#include "Tarnex3/CdpPrcCommonRange.h"

CCdpPrcCommonRange::CCdpPrcCommonRange(const BrixDataPtr& in, const BrixDataPtr& out) {
    BrixClear(&m_in);
    BrixClear(&m_out);
    // An empty pointer has no range at all.
    if (!in.block || !out.block) {
        m_status = -1;
        return;
    }
    BrixShare(&m_in, &in);
    BrixShare(&m_out, &out);
    m_status = BrixIntersect(&m_in, &m_out);
}

CCdpPrcCommonRange::~CCdpPrcCommonRange() {
    BrixRelease(&m_in);
    BrixRelease(&m_out);
}

int CCdpPrcCommonRange::Finish(BrixDataPtr& callerOut) const {
    // The sign is tested first because a negative code can have the BrixCutB bit set too.
    if (m_status < 0 || !(m_status & BrixCutB))
        return 0;
    return BrixSetAxis(&callerOut, &m_out.view, 0) ? 1 : -6;
}
