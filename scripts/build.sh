#!/usr/bin/env bash
# Configures (once) and builds Kavelo into ./build. Extra arguments go to the build tool.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build "$@"
