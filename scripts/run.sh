#!/usr/bin/env bash
# Sets everything up, builds Karvel and opens the demo survey in the program's window.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset default
# Only what the run needs: the program (with its colour maps and helpers), the project editor it
# starts, the manual F1 opens and the demo survey; not the tests or benchmarks.
cmake --build --preset default -j"$(nproc)" --target karvel qsf_edit help_files demo_survey

program=build/default/bin/karvel
project=build/default/demo/demo.qsf
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Karvel is built, but this session has no display to show its window on."
  echo "On a desktop (or over ssh -X, or inside xvfb-run) run:"
  echo "    $program $project"
  exit 0
fi
exec "$program" "$project"
