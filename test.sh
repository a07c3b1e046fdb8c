#!/usr/bin/env bash
# Builds Kavelo and runs the whole test suite (widgets on Qt's offscreen platform).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/build.sh
# The install list must bring everything the build and the tests just used.
bash scripts/check_deps.sh build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j2 --timeout 300
