#!/usr/bin/env bash
# Installs what is missing, builds Sorvella and starts it on your own folders.
# With --demo it starts instead on a throwaway demo home (build/demo-home)
# holding about forty sample applications; your home is not touched.
set -euo pipefail
cd "$(dirname "$0")/.."

demo=false
case "${1-}" in
  --demo) demo=true ;;
  "") ;;
  *) echo "usage: scripts/run.sh [--demo]" >&2; exit 2 ;;
esac

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target sorvella
if $demo; then
  source scripts/demo-home.sh
  make_demo_home
  exec env "${demo_env[@]}" build/src/app/sorvella
fi
exec build/src/app/sorvella
