"""Times a numpy frequency-wavenumber (Stolt) migration of the same lines as tarnex3_bench."""
import os
import sys
import time

import numpy as np


def size(n):
    s = 1
    while s <= n:
        s *= 2
    return s


def migrate(d, t0, dx, dt, v):
    traces, samples = d.shape
    T = max(0, min(samples, int(t0)))
    NT, NX = size(samples), size(traces)
    pad = (NX - traces) // 2
    a = np.zeros((NX, NT))
    a[pad:pad + traces, :samples - T] = d[:, T:]
    F = np.fft.rfft2(a)
    half = NT // 2
    df = 1.0 / (dt * NT)
    n = np.fft.fftfreq(NX, 1.0 / NX)
    kx = n / (dx * NX)
    i = np.arange(half + 1)
    kz = i * 2 * df / v
    K = np.sqrt(kx[:, None] ** 2 + kz[None, :] ** 2)
    p = v * K / (2 * df)
    inside = (p > 0) & (p < half)
    m = np.where(p >= half, half, np.where(inside, np.floor(p), 0)).astype(int)
    r = np.where(inside, p - m, 0.0)
    taper = lambda n, N: 0.5 + 0.5 * np.cos(2 * np.pi * n / N)
    A = taper(n, NX)[:, None] * taper(i, NT)[None, :] * v * kz[None, :] / (2 * (K + 1e-5))
    rows = np.arange(NX)[:, None]
    G = A * ((1 - r) * F[rows, m] + r * F[rows, np.minimum(m + 1, half)])
    G[m == half] = 0
    out = np.fft.irfft2(G, s=(NX, NT)) / (2 * np.abs(A).max())
    res = np.zeros((traces, samples), dtype=np.int16)
    res[:, T + 1:] = np.clip(np.trunc(out[pad:pad + traces, 1:samples - T]), -32768, 32767)
    return res


def best_of(f, runs=5):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        f()
        times.append(time.perf_counter() - start)
    return min(times) * 1000


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(here, '..', 'testdata', 'gpr-field', 'isola', 'XLINEA0.DT1')
    field = np.fromfile(path, dtype='<i2').reshape(-1, 1064)[:, 64:].astype(float)
    synthetic = np.random.default_rng(1).integers(-32768, 32767, (4096, 1024)).astype(float)
    print(f"numpy field line {field.shape}: {best_of(lambda: migrate(field, 76.03, 0.25, 0.4, 0.1)):.1f} ms")
    print(f"numpy synthetic {synthetic.shape}: {best_of(lambda: migrate(synthetic, 20.0, 0.05, 0.1, 0.1)):.1f} ms")
    return 0


if __name__ == '__main__':
    sys.exit(main())
