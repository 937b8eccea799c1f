#!/usr/bin/env bash
# Sets everything up, builds Karvel and opens the demo survey.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset default
cmake --build --preset default -j"$(nproc)"

program=build/default/bin/karvel
if [ ! -x "$program" ]; then
  echo "The Karvel program has no window yet: only its libraries are built (build/default/bin)."
  echo "Run scripts/test.sh to exercise them."
  exit 0
fi
exec "$program" build/default/demo/demo.qsf
