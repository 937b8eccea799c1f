#pragma once
// The order in which the data-processing dialog reads its edits when the user applies them,
// and the range each value must lie in. A range is worked out from the values as they stand at
// that point, so a value read earlier in the same pass already counts.

#include "karvel/shell/DataProcessingValues.h"

#include "ktq_utils/SMeasure.h"

#include <functional>

class CDataProcessingExchange {
public:
    // Reads a control's number into the value, or refuses; checks a value against a range, or
    // refuses. A refusal ends the pass (the dialog's data exchange throws).
    class IFields {
    public:
        virtual ~IFields() = default;
        virtual void Number(int id, double& value) = 0;
        virtual void Range(double value, double low, double high) = 0;
    };

    struct SLimits {
        KTQ::SMeasure minimumVelocity; // m/ns, held as a length in metres
        KTQ::SMeasure maximumVelocity;
        KTQ::SMeasure traceStep;
        KTQ::SMeasure maximumResolution;
        // Deepest depth (U) or latest time (ns) at the values' velocity.
        std::function<double(const SDataProcessingValues&)> maxDepth;
    };

    static constexpr double kLargestEdge = 1e6;
    static constexpr double kLargestAttenuation = 100.0;
    static constexpr double kLargestGain = 32767.0;
    static constexpr double kLargestOverlap = 99.0;
    static constexpr double kLargestInterpolationLimit = 100.0;

    static void Run(IFields& fields, SDataProcessingValues& values, const SLimits& limits);
};
