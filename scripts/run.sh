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
  echo "Rendering the demo survey's plan maps and radargrams into build/default/demo-render/ instead."
  exec build/default/bin/survey-render build/default/demo/demo.qsf --out build/default/demo-render \
    --with-lines --line X1 --line Y1 --levels 0,2,3
fi
exec "$program" build/default/demo/demo.qsf
