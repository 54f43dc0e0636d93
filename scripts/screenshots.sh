#!/usr/bin/env bash
# Renders the window over a fresh demo home, each section and each sheet,
# into docs/screenshots/ (on the offscreen platform: no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target render-screenshots
source scripts/demo-home.sh
make_demo_home
env "${demo_env[@]}" QT_QPA_PLATFORM=offscreen build/tools/screenshots/render-screenshots docs/screenshots
