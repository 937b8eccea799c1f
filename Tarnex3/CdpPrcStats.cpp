/*
 * Gathers statistics of 16-bit samples in working records and hands them back when the walk is
 * over. CDPPrc_make_records copies the caller's record, entry 0 for the whole selection and entry
 * 1 + i for index i; the two compute functions add each sample to entry 0 and, if wanted, to its
 * index entry; CDPPrc_copy_result must then run before CDPPrc_free_records. As the copies start
 * from the caller's figures, a record has to be initialised before its first use. averageCDP and
 * the regression stand apart and share none of this state.
 */
#include "Tarnex3/CdpPrcStats.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Number of indices on the axis, 0 for a reversed range. The 64-bit difference avoids overflow
// with far apart limits.
int32_t spanOf(const BrixAxisRange& axis) {
    const int64_t span = int64_t{axis.last} - axis.first + 1;
    return span > 0 ? static_cast<int32_t>(span) : 0;
}

// A block of 16-bit samples that can be walked.
bool isSampleBlock(const BrixDataPtr* data) {
    return data && data->block && data->view.elementSize == sizeof(int16_t);
}

int16_t sampleAt(const char* element) {
    int16_t value;
    std::memcpy(&value, element, sizeof(value));
    return value;
}

// The list block holds two rows of N doubles: row 0 has the smallest values, row 1 the largest.
double* extremesOf(const SCDPPrc_DataStatsMode* record, int trace) {
    const BrixDataPtr* list = record->records;
    return reinterpret_cast<double*>(list->view.base + int64_t{trace} * list->view.axis[1].stride);
}

// Inserts value at the head of a sorted list and lets it sink while `before` says it belongs
// further on; returns the new head.
template <typename Before> double insertSorted(double* list, int n, double value, Before before) {
    list[0] = value;
    for (int at = 0; at + 1 < n && before(list[at + 1], list[at]); ++at) {
        list[at] = list[at + 1];
        list[at + 1] = value;
    }
    return list[0];
}

} // namespace

// Clears flags and nExtremes as well, so set them afterwards. A records pointer is dropped without
// being released. The limits start at opposite ends so that the first ordinary value replaces
// them.
void SCDPPrc_InitStats(SCDPPrc_DataStatsMode* record) {
    if (!record)
        return;
    std::memset(record, 0, sizeof(*record));
    record->minimum = DBL_MAX;
    record->nthSmallest = DBL_MAX;
    record->maximum = -DBL_MAX;
    record->nthLargest = -DBL_MAX;
}

// Returns N, or 0 when there is nothing to keep or the allocation failed. The filler values sink
// as real ones arrive, so the N-th extreme stays at DBL_MAX or -DBL_MAX until N values have been
// added.
int CDPPrc_init_extremes(BrixDataPtr* list, const SCDPPrc_DataStatsMode* record) {
    if (!list || !record)
        return 0;
    const int n = record->nExtremes;
    if (n < 1)
        return n;
    if (!BrixAlloc(list, sizeof(double), n, 2, 1, 0))
        return 0;
    auto* smallest = reinterpret_cast<double*>(list->view.base);
    auto* largest = reinterpret_cast<double*>(list->view.base + list->view.axis[1].stride);
    for (int e = 0; e < n; ++e) {
        smallest[e] = DBL_MAX;
        largest[e] = -DBL_MAX;
    }
    return n;
}

// Without flags nothing is counted. A NaN fails the comparisons and leaves the extremes alone, but
// it still raises the count and turns the sum into NaN.
void CDPPrc_add_value(double value, SCDPPrc_DataStatsMode* record) {
    if (!record || !record->flags)
        return;
    ++record->count;
    if (record->flags & SCDPPrc_MinMax) {
        if (value < record->minimum)
            record->minimum = value;
        if (value > record->maximum)
            record->maximum = value;
    }
    if (record->flags & SCDPPrc_Sum)
        record->sum += value;
    // nthSmallest and nthLargest mirror the heads of the two lists, so most samples can be turned
    // away without touching a list.
    const int n = record->nExtremes;
    if (!(record->flags & SCDPPrc_Extremes) || n < 1 || !record->records || !record->records->block)
        return;
    // Smallest kept descending and largest ascending, so element 0 is the N-th extreme.
    if (value < record->nthSmallest)
        record->nthSmallest =
            insertSorted(extremesOf(record, 0), n, value, [](double a, double b) { return a > b; });
    if (value > record->nthLargest)
        record->nthLargest =
            insertSorted(extremesOf(record, 1), n, value, [](double a, double b) { return a < b; });
}

SCDPPrc_DataStatsMode* CDPPrc_make_records(const SCDPPrc_DataStatsMode* record, int n) {
    if (!record || n < 0)
        return nullptr;
    const size_t total = static_cast<size_t>(n) + 1;
    auto* working = static_cast<SCDPPrc_DataStatsMode*>(std::calloc(total, sizeof(SCDPPrc_DataStatsMode)));
    if (!working)
        return nullptr;
    for (size_t r = 0; r < total; ++r) {
        working[r] = *record;
        // The copied pointer belongs to the caller; left in place, CDPPrc_free_records would
        // release the caller's result block.
        working[r].records = nullptr;
        if (record->nExtremes < 1)
            continue;
        auto* list = static_cast<BrixDataPtr*>(std::calloc(1, sizeof(BrixDataPtr)));
        // A record whose list cannot be made stays usable: its null pointer makes CDPPrc_add_value
        // pass over the extremes.
        if (list && CDPPrc_init_extremes(list, record) < 1) {
            std::free(list);
            list = nullptr;
        }
        working[r].records = list;
    }
    return working;
}

void CDPPrc_copy_result(SCDPPrc_DataStatsMode* record, const SCDPPrc_DataStatsMode* working, int n) {
    if (!record || !working)
        return;
    // Saved because the assignment below replaces it with the list of working[0], which is about
    // to be freed.
    BrixDataPtr* target = record->records;
    *record = working[0];
    record->records = target;
    if (!target || n < 1)
        return;
    // The old contents of the result block are given up for n fresh records. If the allocation
    // fails, the overall figures are still delivered, without records per index.
    BrixRelease(target);
    if (!BrixAlloc(target, sizeof(SCDPPrc_DataStatsMode), n, 1, 1, 0))
        return;
    auto* out = reinterpret_cast<SCDPPrc_DataStatsMode*>(target->view.base);
    for (int r = 0; r < n; ++r) {
        out[r] = working[r + 1];
        // The working lists do not outlive the call, so the results must not point at them.
        out[r].records = nullptr;
    }
}

// n must be the number given to CDPPrc_make_records, as the array has n + 1 entries.
void CDPPrc_free_records(SCDPPrc_DataStatsMode* working, int n) {
    if (!working)
        return;
    for (int r = 0; r <= n; ++r) {
        if (!working[r].records)
            continue;
        BrixRelease(working[r].records);
        std::free(working[r].records);
    }
    std::free(working);
}

// Gives one record per index of axis 1 if record->records is set. The result is 1 on every path,
// so it tells nothing about success; with data that is not 16-bit, the record comes back with the
// figures it had.
int CDPPrc_compute_stats(const BrixDataPtr* data, const BrixAxisRange* range, SCDPPrc_DataStatsMode* record) {
    // The strides are taken from these axes too, so a range built by the caller must carry the
    // strides of the data's view.
    const BrixAxisRange* axes = range ? range : data ? data->view.axis : nullptr;
    if (!axes)
        return 1;
    const int n = spanOf(axes[1]);
    const bool perIndex = record && record->records;
    SCDPPrc_DataStatsMode* working = record ? CDPPrc_make_records(record, perIndex ? n : 0) : nullptr;

    if (working && isSampleBlock(data)) {
        BrixDataPtr walker = *data; // moves without touching the caller's position
        for (int32_t i = axes[0].first; i <= axes[0].last; ++i) {
            for (int32_t k = axes[2].first; k <= axes[2].last; ++k) {
                // A run that does not lie inside the data's view is not read.
                if (!BrixSeek(&walker, i, axes[1].last, k) || !BrixSeek(&walker, i, axes[1].first, k))
                    continue;
                const char* element = walker.element;
                for (int t = 0; t < n; ++t, element += axes[1].stride) {
                    const double value = sampleAt(element);
                    CDPPrc_add_value_inline(value, &working[0]);
                    if (perIndex)
                        CDPPrc_add_value_inline(value, &working[1 + t]);
                }
            }
        }
    }

    if (working) {
        CDPPrc_copy_result(record, working, perIndex ? n : 0);
        CDPPrc_free_records(working, perIndex ? n : 0);
    }
    return 1;
}

// Counterpart with one record per index of axis 0: each sample goes to entry 0 and to the entry of
// its own sample index s.
int CDPPrc_compute_sample_stats(SCDPPrc_DataStatsMode* record, const BrixDataPtr* data) {
    if (!record || !data)
        return 1;
    const BrixAxisRange* axes = data->view.axis;
    const int n = spanOf(axes[0]);
    const bool perIndex = record->records != nullptr;
    SCDPPrc_DataStatsMode* working = CDPPrc_make_records(record, perIndex ? n : 0);
    if (!working)
        return 1;

    if (isSampleBlock(data)) {
        BrixDataPtr local;
        BrixClear(&local);
        BrixShare(&local, data);
        BrixSeekEnd(&local, -1);
        // The offsets below count from 0 on every axis, so this has to be the element at the first
        // indices.
        const char* corner = local.element;
        for (int s = 0; s < n; ++s) {
            const char* trace = corner + int64_t{s} * axes[0].stride;
            for (int32_t j = 0; j < spanOf(axes[1]); ++j, trace += axes[1].stride) {
                const char* element = trace;
                for (int32_t k = 0; k < spanOf(axes[2]); ++k, element += axes[2].stride) {
                    const double value = sampleAt(element);
                    CDPPrc_add_value_inline(value, &working[0]);
                    if (perIndex)
                        CDPPrc_add_value_inline(value, &working[1 + s]);
                }
            }
        }
        BrixRelease(&local);
    }

    CDPPrc_copy_result(record, working, perIndex ? n : 0);
    CDPPrc_free_records(working, perIndex ? n : 0);
    return 1;
}

// Meant for repeated calls with finish 0 and a closing call with finish set. sum and count must be
// zeroed before the first call, since the samples are added to what they hold. The closing call
// leaves both unchanged and overwrites data.
int averageCDP(BrixDataPtr* data, BrixDataPtr* sum, BrixDataPtr* count, int finish) {
    if (!isSampleBlock(data) || !sum || !sum->block || !count || !count->block ||
        sum->view.elementSize != sizeof(int32_t) || count->view.elementSize != sizeof(int32_t))
        return 0;
    const Brix3DDataAxis* views[3] = {&data->view, &sum->view, &count->view};
    int32_t extent[3];
    // Elements are paired by their offset from each block's first corner, not by index, and the
    // smallest extent of the three blocks limits the walk.
    for (int axis = 0; axis < 3; ++axis) {
        extent[axis] = spanOf(views[0]->axis[axis]);
        for (const Brix3DDataAxis* view : views) {
            if (spanOf(view->axis[axis]) < extent[axis])
                extent[axis] = spanOf(view->axis[axis]);
        }
    }

    auto at = [](const Brix3DDataAxis* view, int32_t i, int32_t j, int32_t k) {
        return view->base + int64_t{i} * view->axis[0].stride + int64_t{j} * view->axis[1].stride +
               int64_t{k} * view->axis[2].stride;
    };
    for (int32_t k = 0; k < extent[2]; ++k) {
        for (int32_t j = 0; j < extent[1]; ++j) {
            for (int32_t i = 0; i < extent[0]; ++i) {
                char* sample = at(views[0], i, j, k);
                char* total = at(views[1], i, j, k);
                char* number = at(views[2], i, j, k);
                int32_t s;
                int32_t c;
                std::memcpy(&s, total, sizeof(s));
                std::memcpy(&c, number, sizeof(c));
                if (finish) {
                    // An element that nothing was added to averages to 0.
                    const int16_t mean = c == 0 ? 0 : static_cast<int16_t>(int64_t{s} / c);
                    std::memcpy(sample, &mean, sizeof(mean));
                    continue;
                }
                s = static_cast<int32_t>(int64_t{s} + sampleAt(sample));
                c = static_cast<int32_t>(int64_t{c} + 1);
                std::memcpy(total, &s, sizeof(s));
                std::memcpy(number, &c, sizeof(c));
            }
        }
    }
    return extent[2];
}

// Takes the means in a first pass and sums deviations from them in a second. For y = 1, 3, 5
// without x, sxx is 2, sxy 4 and syy 8, which gives slope 2, intercept 1 and correlation 1.
double CDPPrc_linear_regression(double* intercept, double* slope, int n, const int16_t* y, const int16_t* x) {
    if (!intercept || !slope)
        return 0;
    auto xAt = [x](int p) { return x ? static_cast<double>(x[p]) : static_cast<double>(p); };
    double mx = 0;
    double my = 0;
    if (n > 0 && y) {
        for (int p = 0; p < n; ++p) {
            mx += xAt(p);
            my += y[p];
        }
        mx /= n;
        my /= n;
    }
    double sxx = 0;
    double syy = 0;
    double sxy = 0;
    for (int p = 0; y && p < n; ++p) {
        const double dx = xAt(p) - mx;
        const double dy = y[p] - my;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
    }
    // Covers no points, a null y, a single point and equal x values, none of which determine a
    // slope.
    if (sxx == 0) {
        *slope = DBL_MAX;
        *intercept = 0;
        return 0;
    }
    *slope = sxy / sxx;
    *intercept = my - *slope * mx;
    // A constant y lies exactly on its flat line and counts as correlation 1, which also avoids 0
    // / 0.
    return syy == 0 ? 1 : sxy / std::sqrt(sxx * syy);
}
