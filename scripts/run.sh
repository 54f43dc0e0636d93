#!/usr/bin/env bash
# Installs what is missing, builds Sorvella and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target sorvella
exec build/src/app/sorvella "$@"
