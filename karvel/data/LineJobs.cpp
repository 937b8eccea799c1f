/*
 * Worker threads draw job numbers from a shared counter and make each line's level, while the
 * calling thread walks the jobs in order and replays their steps and messages. The thread-local
 * t_job tells BeginLevelStep and ShowLineMessage where they run: on a worker they record in the
 * job, elsewhere they act at once. SLineRun lives on the stack of CLineJobs::Run, so the workers
 * are joined before it ends.
 */
#include "karvel/data/LineJobs.h"

#include "karvel/data/ProcessedGridLine.h"
#include "karvel/runtime/AppServices.h"
#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/BusyRepaint.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// What the workers of one run share with the calling thread.
struct SLineRun {
    std::mutex lock;
    std::condition_variable changed;
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    std::vector<char> finished;
};

namespace {

thread_local SLineJob* t_job = nullptr;
constexpr std::chrono::milliseconds kRepaintPeriod{100};

void Work(std::vector<SLineJob>& jobs, SLineRun& run, bool stopAtFailure) {
    for (;;) {
        // Each worker overshoots once: with 3 jobs and 2 workers the counter ends at 5.
        const size_t i = run.next++;
        if (i >= jobs.size())
            return;
        SLineJob& job = jobs[i];
        // After a stop the jobs left are still drawn and marked finished, with ok untouched,
        // because Run waits for every one.
        if (!run.stop) {
            t_job = &job;
            int steps = 0;
            job.ok = job.line->GetProcessedData(job.level, steps) != nullptr;
            if (job.ok && job.dropAfter)
                job.line->DeleteData(static_cast<CProcessedGridLine::EProcessLevel>(job.level));
            t_job = nullptr;
            if (!job.ok && job.need == EGridNeed::eNone && stopAtFailure)
                run.stop = true;
        }
        {
            // Set under the lock, or the waiter could test the flag, miss the notification and
            // sleep on until its period ends.
            const std::lock_guard<std::mutex> hold(run.lock);
            run.finished[i] = 1;
        }
        run.changed.notify_all();
    }
}

} // namespace

void SLineJob::StepBegun() {
    {
        const std::lock_guard<std::mutex> hold(run->lock);
        ++steps;
    }
    run->changed.notify_all();
}

int CLineJobs::ThreadCount(int wanted) {
    if (wanted > 0)
        return wanted;
    // hardware_concurrency may return 0 when the count is unknown.
    return std::max(1u, std::thread::hardware_concurrency());
}

void CLineJobs::Run(std::vector<SLineJob>& jobs, int threads, bool stopAtFailure, int& busySteps) {
    SLineRun run;
    run.finished.assign(jobs.size(), 0);
    for (SLineJob& job : jobs)
        job.run = &run;
    std::vector<std::thread> workers;
    const size_t count = std::min<size_t>(static_cast<size_t>(std::max(threads, 1)), jobs.size());
    for (size_t w = 0; w < count; ++w)
        workers.emplace_back([&] { Work(jobs, run, stopAtFailure); });
    // The calling thread owns the busy indicator and the message boxes: it takes each job's
    // steps as they begin and its messages once it is done, one job after the other.
    for (size_t head = 0; head < jobs.size(); ++head) {
        int begun = 0;
        for (;;) {
            std::unique_lock<std::mutex> hold(run.lock);
            // The windows repaint while the workers run.
            while (!run.changed.wait_for(hold, kRepaintPeriod,
                                         [&] { return jobs[head].steps > begun || run.finished[head]; })) {
                hold.unlock();
                RepaintWhileBusy();
                hold.lock();
            }
            // Steps and flag are read under one lock: a finished job begins no more steps, so none
            // is left out at the break.
            const int steps = jobs[head].steps;
            const bool done = run.finished[head];
            hold.unlock();
            for (; begun < steps; ++begun) {
                ++busySteps;
                BeginAppBusyStep();
            }
            if (done)
                break;
        }
        // No lock: the worker left the messages alone before it set finished.
        for (const CString& message : jobs[head].messages)
            AfxMessageBox(message, MB_OK);
    }
    for (std::thread& worker : workers)
        worker.join();
}

SLineJob* CurrentLineJob() {
    return t_job;
}

void BeginLevelStep(int& busySteps) {
    ++busySteps;
    if (SLineJob* job = CurrentLineJob())
        job->StepBegun();
    else
        BeginAppBusyStep();
}

void ShowLineMessage(const char* text) {
    if (SLineJob* job = CurrentLineJob())
        job->messages.push_back(text);
    else
        AfxMessageBox(text, MB_OK);
}
