#pragma once

// Where processes take their data from. For now only the GPR parameters that the toolbox's
// estimates read; the data operations join with the process classes.
class ICdpDataSource {
public:
    struct SEGprParam {
        double traceDistance;     // m
        double timeZero;          // time-zero sample position
        double samplingInterval;  // ns
        double frequency;         // antenna frequency, MHz
        double antennaSeparation; // m
    };
};
