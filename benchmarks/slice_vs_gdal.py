#!/usr/bin/python3
"""Times the slice builder against GDAL's gridding on the same points, in one run.

Runs slice_bench (building and rendering every slice of the benchmark survey), which also
writes the points of every slice; then grids each slice's points with GDAL's nearest-neighbour
and linear (Delaunay) algorithms onto the same raster nodes, in process (gdal.Grid, the
library under gdal_grid) and once with the gdal_grid program itself. Prints milliseconds per
slice.

usage: /usr/bin/python3 benchmarks/slice_vs_gdal.py build/default/bin/slice_bench
"""
import glob
import json
import os
import subprocess
import sys
import tempfile
import time

from osgeo import gdal

gdal.UseExceptions()

VRT = """<OGRVRTDataSource><OGRVRTLayer name="{name}"><SrcDataSource>{csv}</SrcDataSource>
<GeometryType>wkbPoint</GeometryType>
<GeometryField encoding="PointFromColumns" x="x" y="y" z="z"/></OGRVRTLayer></OGRVRTDataSource>
"""


def grid_options(raster, algorithm):
    left, bottom, nx, ny, cell, limit = raster
    half = cell / 2.0
    # Nodes at left + i * cell and bottom + j * cell, as the slice builder's cells.
    return ["-txe", str(left - half), str(left + (nx - 0.5) * cell),
            "-tye", str(bottom - half), str(bottom + (ny - 0.5) * cell),
            "-outsize", str(nx), str(ny), "-ot", "Int16", "-zfield", "z", "-a", algorithm, "-q"]


def algorithms(raster):
    reach = raster[5] / 2.0
    return {
        "nearest": "nearest:radius1=%g:radius2=%g:nodata=0" % (reach, reach),
        "linear": "linear:radius=0:nodata=0",
    }


def best_of(runs, action):
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        action()
        took = time.perf_counter() - start
        best = took if best is None or took < best else best
    return best


def main():
    bench = sys.argv[1]
    with tempfile.TemporaryDirectory() as points:
        out = subprocess.run([bench, "--points", points, "--benchmark_format=json"],
                             check=True, capture_output=True, text=True).stdout
        run = json.loads(out)["benchmarks"][0]
        slices = int(run["slices"])
        with open(os.path.join(points, "raster.txt")) as f:
            v = f.read().split()
        raster = (float(v[0]), float(v[1]), int(v[2]), int(v[3]), float(v[4]), float(v[5]))
        vrts = []
        for csv in sorted(glob.glob(os.path.join(points, "slice_*.csv"))):
            name = os.path.splitext(os.path.basename(csv))[0]
            vrt = os.path.join(points, name + ".vrt")
            with open(vrt, "w") as f:
                f.write(VRT.format(name=name, csv=csv))
            vrts.append(vrt)
        in_process = {}
        for label, algorithm in algorithms(raster).items():
            options = gdal.GridOptions(options=["-of", "MEM"] + grid_options(raster, algorithm))
            sources = [gdal.OpenEx(vrt, gdal.OF_VECTOR) for vrt in vrts]
            total = sum(best_of(3, lambda s=s: gdal.Grid("", s, options=options)) for s in sources)
            in_process[label] = total / len(vrts)
        program = {}
        for label, algorithm in algorithms(raster).items():
            target = os.path.join(points, "out.tif")
            command = ["gdal_grid"] + grid_options(raster, algorithm) + [vrts[0], target]
            program[label] = best_of(3, lambda: subprocess.run(command, check=True))
        points_per_slice = sum(1 for _ in open(vrts[0][:-4] + ".csv")) - 1

    print("raster %d x %d cells of %.3f m, %d slices, %d points per slice, interpolation limit %.3f m"
          % (raster[2], raster[3], raster[4], slices, points_per_slice, raster[5]))
    print("milliseconds per slice")
    print("%-52s %10.2f" % ("slice builder: build and render (Google Benchmark)", 1000 * run["s_per_slice"]))
    for label in ("nearest", "linear"):
        print("%-52s %10.2f" % ("gdal.Grid %s, in process, grid only" % label, 1000 * in_process[label]))
    for label in ("nearest", "linear"):
        print("%-52s %10.2f" % ("gdal_grid %s program, slice 0, whole run" % label, 1000 * program[label]))


if __name__ == "__main__":
    main()
