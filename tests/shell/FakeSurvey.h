/*
 * Answers the IDataProcessingSurvey queries from public members, so a test fixes the survey's data
 * by assigning fields before the code under test asks. The two conversions are inverses of each
 * other at one velocity and both depend on hasLine. MaxDepth also records the velocity it was
 * given, which lets a test see what the caller passed on.
 */
#pragma once
// A survey whose answers a test sets: lines whose two-way time is the depth at the velocity
// plus a fixed time zero, and rectangles of chosen kinds.

#include "karvel/shell/DataProcessingSurvey.h"

#include <optional>

class FakeSurvey : public IDataProcessingSurvey {
public:
    KTQ::SMeasure MaxDepth(double velocity) override {
        lastVelocity = velocity;
        return maxDepth;
    }
    bool Depth2Time(double depth, double velocity, double& time) override {
        if (!hasLine)
            return false;
        // The wave goes down and back, hence the factor 2: depth 1 at velocity 0.1 gives time 20,
        // and Time2Depth turns 20 back into 1.
        time = 2.0 * depth / velocity;
        return true;
    }
    bool Time2Depth(double time, double velocity, double& depth) override {
        if (!hasLine)
            return false;
        depth = time * velocity / 2.0;
        return true;
    }
    KTQ::SMeasure MaxResolution() override { return maxResolution; }
    KTQ::SMeasure TraceStep() override { return traceStep; }
    SLinePositions LinePositions() override { return {}; }
    bool DataBounds(KTQ::SRectMeasure& bounds, int kind) override {
        // kind indexes the array directly, so it must be 0, 1 or 2. An empty slot gives false and
        // leaves bounds untouched.
        if (!rectangles[kind])
            return false;
        bounds = *rectangles[kind];
        return true;
    }
    bool AverageLineSeparation(KTQ::SMeasure& separation) override {
        separation = lineSeparation;
        return true;
    }

    KTQ::SMeasure maxDepth{5.0, KTQ::eMeter};
    KTQ::SMeasure maxResolution{0.05, KTQ::eMeter};
    KTQ::SMeasure traceStep{0.05, KTQ::eMeter};
    KTQ::SMeasure lineSeparation{0.5, KTQ::eMeter};
    std::optional<KTQ::SRectMeasure> rectangles[3];
    bool hasLine = true;
    // Stays negative until MaxDepth is called, which tells "not asked" from a real velocity.
    double lastVelocity = -1.0;
};
