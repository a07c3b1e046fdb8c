#!/usr/bin/env bash
# The viewer benchmark (on demand, never in CI): builds a Release tree and runs
# bench_viewer, Kavelo against qimgv, in an Xvfb and a session bus of its own.
# Usage: bench/viewer.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
[ -f build-bench/build.ninja ] || cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAVELO_BENCH=ON -DKAVELO_TESTS=OFF
cmake --build build-bench --target kavelo bench_viewer
source tests/support/xvfb.sh
trap stop_xvfb EXIT
start_xvfb 1366x768x24
unset QT_QPA_PLATFORM
dbus-run-session -- ./build-bench/bench/bench_viewer "$PWD/build-bench/kavelo" "${1:-7}"
