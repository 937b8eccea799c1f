#pragma once
// Makes one processing level of many lines at once on worker threads, as many as the machine
// has cores. What the user sees comes out on the calling thread in line order, as if the lines
// had been made one after the other: the busy indicator's steps and the messages.

#include "platform/win/CString.h"

#include <atomic>
#include <vector>

class CProcessedGridLine;
struct SLineRun;

// A grid-wide result that a line's processing waits for. On a worker the line stops before it
// makes anything and the calling thread makes the result ready.
enum class EGridNeed { eNone, eAverageTrace, eAmpEqEstimate, eGainEstimate };

struct SLineJob {
    CProcessedGridLine* line = nullptr;
    int level = 0;
    // Only what making the level leaves beside it is wanted: the level is freed at once.
    bool dropAfter = false;
    bool ok = false;
    EGridNeed need = EGridNeed::eNone;
    std::vector<CString> messages;
    std::atomic<int> steps{0};
    SLineRun* run = nullptr;

    // A level begins on this job's line.
    void StepBegun();
};

class CLineJobs {
public:
    // The threads a run uses: `wanted`, or with 0 one per core.
    static int ThreadCount(int wanted);
    // Runs every job on up to `threads` workers. The calling thread begins each job's busy
    // steps and shows its messages, job after job. With `stopAtFailure` no further job starts
    // once one failed without waiting for the grid.
    static void Run(std::vector<SLineJob>& jobs, int threads, bool stopAtFailure, int& busySteps);
};

// The job of the calling worker thread; null on any other thread.
SLineJob* CurrentLineJob();
// A level begins: one more busy step, begun at once or, on a worker, by the calling thread.
void BeginLevelStep(int& busySteps);
// A message box with an OK button, or on a worker the job's message for the calling thread.
void ShowLineMessage(const char* text);
