#pragma once

// Running statistics of 16-bit trace samples: minimum and maximum, sum and count, and the
// N-th smallest and largest values, for a whole block, per trace or per sample index.

#include "Tarnex3/datablock/BrixData.h"
#include "Tarnex3/tarnex3_export.h"

#include <cstdint>

struct SCDPPrc_DataStatsMode {
    uint8_t flags;     // what is gathered: SCDPPrc_MinMax | SCDPPrc_Sum | SCDPPrc_Extremes
    uint8_t nExtremes; // N of the N-th smallest and largest
    int32_t count;
    double minimum;
    double maximum;
    double sum;
    double nthSmallest;
    double nthLargest;
    // Handed in: the block that receives one record per index (null: none).
    // In working records: the extremes list.
    BrixDataPtr* records;
};

constexpr uint8_t SCDPPrc_MinMax = 1;
constexpr uint8_t SCDPPrc_Sum = 4;
constexpr uint8_t SCDPPrc_Extremes = 8;

TARNEX3_EXPORT void SCDPPrc_InitStats(SCDPPrc_DataStatsMode* record);

// range: three axis records selecting part of the data's view, or null for the whole view.
TARNEX3_EXPORT int CDPPrc_compute_stats(const BrixDataPtr* data, const BrixAxisRange* range,
                                        SCDPPrc_DataStatsMode* record);

// Accumulates data (16-bit) into sum and count (32-bit), or with finish writes sum / count
// back into data. Returns the number of sections walked.
TARNEX3_EXPORT int averageCDP(BrixDataPtr* data, BrixDataPtr* sum, BrixDataPtr* count, int finish);

TARNEX3_EXPORT int CDPPrc_init_extremes(BrixDataPtr* list, const SCDPPrc_DataStatsMode* record);
TARNEX3_EXPORT void CDPPrc_add_value(double value, SCDPPrc_DataStatsMode* record);
// The same for the inner loops: minimum and maximum alone are added in place.
inline void CDPPrc_add_value_inline(double value, SCDPPrc_DataStatsMode* record) {
    if (record->flags != SCDPPrc_MinMax) {
        CDPPrc_add_value(value, record);
        return;
    }
    ++record->count;
    if (value < record->minimum)
        record->minimum = value;
    if (value > record->maximum)
        record->maximum = value;
}

// Working records: n + 1 copies of record, each with its own extremes list.
TARNEX3_EXPORT SCDPPrc_DataStatsMode* CDPPrc_make_records(const SCDPPrc_DataStatsMode* record, int n);
TARNEX3_EXPORT void CDPPrc_copy_result(SCDPPrc_DataStatsMode* record, const SCDPPrc_DataStatsMode* working,
                                       int n);
TARNEX3_EXPORT void CDPPrc_free_records(SCDPPrc_DataStatsMode* working, int n);

TARNEX3_EXPORT int CDPPrc_compute_sample_stats(SCDPPrc_DataStatsMode* record, const BrixDataPtr* data);

// Least-squares line y = intercept + slope * x (x null: 0, 1, 2, ...); returns the correlation.
TARNEX3_EXPORT double CDPPrc_linear_regression(double* intercept, double* slope, int n, const int16_t* y,
                                               const int16_t* x);
