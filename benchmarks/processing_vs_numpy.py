#!/usr/bin/python3
"""Times the project's processing of every line against the same chain written with numpy, in one run.

Runs processing_bench, which writes its surveys (10, 50 and 200 lines of 500 traces of 512
samples) into a temporary folder and makes the slice level and the cross-section gain level of
every line from the raw files; then reads the same .DT1 files and runs the numpy chain on them:
dewow, the grid's average trace, background subtraction and its statistics, frequency-wavenumber
migration (fk_migration.py), envelope and its statistics, amplitude equalisation, reduction to
0.25 m, depth slices of 0.25 m down to 3 m and the cross-section gain. numpy keeps every line's
levels in memory and makes each once. Prints milliseconds (numpy: the median of three runs),
the ratio project / numpy and the project's peak memory per line count, thread count and
temporary-file setting.

usage: /usr/bin/python3 benchmarks/processing_vs_numpy.py build/default/bin/processing_bench [filter]
"""
import glob
import json
import os
import subprocess
import sys
import tempfile
import time

# One thread for the linear algebra too: a waiting pool of threads on a busy machine would be
# timed, not numpy's work.
os.environ.setdefault("OPENBLAS_NUM_THREADS", "1")

import numpy as np  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fk_migration import migrate  # noqa: E402

SAMPLES = 512
HEADER_WORDS = 64
INTERVAL_NS = 0.2
TIME_ZERO = 30.0
FREQUENCY_MHZ = 500.0
TRACE_STEP_M = 0.05
VELOCITY = 0.1
RESOLUTION_M = 0.25
THICKNESS_M = 0.25
MAX_DEPTH_M = 3.0


def read_line(path):
    return np.fromfile(path, dtype='<i2').reshape(-1, HEADER_WORDS + SAMPLES)[:, HEADER_WORDS:]


def saturate(x):
    return np.clip(x, -32767, 32767).astype(np.int16)


def dewow(d):
    width = int(np.floor(1.33 * 1500.0 / FREQUENCY_MHZ / INTERVAL_NS))
    h = (width | 1) // 2
    n = d.shape[1]
    c = np.zeros((d.shape[0], n + 1))
    np.cumsum(d, axis=1, out=c[:, 1:])
    i = np.arange(n)
    lo, hi = np.maximum(i - h, 0), np.minimum(i + h, n - 1) + 1
    mean = np.trunc((c[:, hi] - c[:, lo]) / (hi - lo))
    return saturate(d - mean)


def envelope(d):
    half = int(1500.0 / FREQUENCY_MHZ / INTERVAL_NS) // 2 // 2 * 2 + 1
    x = d.astype(float)
    p = np.pad(x, ((0, 0), (half, half)), mode='reflect')
    n = x.shape[1]
    q = np.zeros_like(x)
    for m in range(1, half + 1, 2):
        q += (p[:, half + m:half + m + n] - p[:, half - m:half - m + n]) / m
    q *= 2.0 / 3.1415926
    return np.clip(np.sqrt((x * x + q * q) / 2) + 0.5, -32768, 32767).astype(np.int16)


def gain_curve(attenuation, start, maximum):
    pulse = 1000.0 / FREQUENCY_MHZ
    t = np.maximum(np.arange(SAMPLES) * INTERVAL_NS - (TIME_ZERO - 1) * INTERVAL_NS - pulse, 0.0)
    alpha = attenuation * 0.1 / 8.68588964
    return np.minimum(start * (1 + t / pulse * np.exp(alpha * t)), maximum)


def gain(d, curve):
    return np.clip(np.floor(0.5 + d * curve), -32767, 32767).astype(np.int16)


def estimate(low, high):
    """A stand-in for the automatic SEC2 estimate: a fit of the amplitude decay per sample."""
    amplitude = np.maximum(np.maximum(-low, high), 1.0)
    slope = np.polyfit(np.arange(amplitude.size), np.log(amplitude), 1)[0]
    return max(-slope * 8.68588964 / 0.1, 0.0), 1.0, 0.5 * 32767.0 / amplitude.min()


def reduce_traces(d):
    traces = d.shape[0]
    reduced = int(abs(traces * TRACE_STEP_M / RESOLUTION_M) + 0.5)
    starts = np.arange(reduced) * traces // reduced
    counts = np.diff(np.append(starts, traces))
    return (np.add.reduceat(d.astype(np.int32), starts, axis=0) // counts[:, None]).astype(np.int16)


def slice_values(d):
    slices = int((MAX_DEPTH_M - THICKNESS_M) / THICKNESS_M + 1)
    tops = np.arange(slices + 1) * THICKNESS_M
    index = np.minimum((TIME_ZERO - 1 + 2 * tops / VELOCITY / INTERVAL_NS).astype(int), SAMPLES)
    sums = np.add.reduceat(d.astype(np.int32), index[:-1], axis=1)
    return (sums // np.maximum(np.diff(index), 1)).astype(np.int16)


def chain(paths):
    raw = [read_line(p) for p in paths]
    dewowed = [dewow(d) for d in raw]
    grid_trace = np.trunc(np.mean([d.mean(axis=0) for d in dewowed], axis=0))
    background, enveloped = [], []
    low2 = high2 = low4 = high4 = np.zeros(SAMPLES)
    for d in dewowed:
        b = saturate(d - grid_trace)
        low2, high2 = np.minimum(low2, b.min(axis=0)), np.maximum(high2, b.max(axis=0))
        e = envelope(saturate(migrate(b.astype(float), TIME_ZERO, TRACE_STEP_M, INTERVAL_NS, VELOCITY)))
        low4, high4 = np.minimum(low4, e.min(axis=0)), np.maximum(high4, e.max(axis=0))
        background.append(b)
        enveloped.append(e)
    equalise = gain_curve(*estimate(low4, high4))
    cross_section = gain_curve(*estimate(low2, high2))
    slices = [slice_values(reduce_traces(gain(e, equalise))) for e in enveloped]
    gained = [gain(b, cross_section) for b in background]
    return slices, gained


def median_ms(action, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        action()
        times.append((time.perf_counter() - start) * 1000.0)
    print("numpy runs (ms):", " ".join(f"{t:.0f}" for t in times), file=sys.stderr)
    return sorted(times)[len(times) // 2]


def main():
    bench = sys.argv[1]
    wanted = sys.argv[2] if len(sys.argv) > 2 else "MakeAllLevels"
    with tempfile.TemporaryDirectory() as root:
        out = subprocess.run([bench, "--survey", root, "--benchmark_format=json",
                              "--benchmark_filter=" + wanted],
                             check=True, capture_output=True, text=True).stdout
        runs = json.loads(out)["benchmarks"]
        numpy_ms = {}
        for folder in sorted(glob.glob(os.path.join(root, "lines-*"))):
            lines = int(folder.rsplit("-", 1)[1])
            paths = sorted(glob.glob(os.path.join(folder, "*.DT1")))
            if len(paths) != lines:
                sys.exit(f"{folder}: {len(paths)} line files")
            numpy_ms[lines] = median_ms(lambda: chain(paths), 3)
    print(f"load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")
    print(f"{'lines':>5} {'threads':>7} {'cache':>5} {'project ms':>11} {'numpy ms':>9} {'ratio':>6} "
          f"{'peak MB':>8} {'added MB':>8}")
    for run in runs:
        if run.get("error_occurred"):
            continue
        args = dict(part.split(":") for part in run["name"].split("/")[1:] if ":" in part)
        lines = int(run["lines"])
        threads = "all" if args["threads"] == "0" else args["threads"]
        ms = run["real_time"]
        ratio = ms / numpy_ms[lines]
        print(f"{lines:>5} {threads:>7} {args['cache']:>5} {ms:>11.0f} {numpy_ms[lines]:>9.0f} {ratio:>6.2f} "
              f"{run['peak_MB']:>8.0f} {run['added_MB']:>8.0f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
