#!/usr/bin/env bash
# Builds Kavelo and runs the whole test suite (widgets on Qt's offscreen platform).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/build.sh
# The install list must bring everything the build and the tests just used.
bash scripts/check_deps.sh build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j2 --timeout 300
# The Debian package, built from its own Release tree (./build-release), and what it holds.
mkdir -p build-release
bash scripts/package.sh build-release >build-release/package.log 2>&1 ||
  { tail -n 60 build-release/package.log; exit 1; }
bash tests/package_check.sh "$(tail -n 1 build-release/package.log)"
