#pragma once

#include "Tarnex3/datablock/BrixData.h"

// The frame of the filters that work on the common index range of their input and output:
// both are shared into local pointers and restricted to the range they have in common, and the
// caller's output is narrowed to it afterwards when it reached beyond the input.
class CCdpPrcCommonRange {
public:
    CCdpPrcCommonRange(const BrixDataPtr& in, const BrixDataPtr& out);
    ~CCdpPrcCommonRange();
    CCdpPrcCommonRange(const CCdpPrcCommonRange&) = delete;
    CCdpPrcCommonRange& operator=(const CCdpPrcCommonRange&) = delete;

    // The intersection's flag word: negative when there is no common range (nothing to do).
    int Status() const { return m_status; }
    BrixDataPtr& In() { return m_in; }
    BrixDataPtr& Out() { return m_out; }
    // 1 when the caller's output was narrowed, 0 when it was left as it was, -6 when the
    // narrowed view could not be set.
    int Finish(BrixDataPtr& callerOut) const;

private:
    BrixDataPtr m_in;
    BrixDataPtr m_out;
    int m_status;
};
