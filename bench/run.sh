#!/usr/bin/env bash
# Builds and runs the benchmarks (on demand, never in CI). The preview
# benchmark compares against vipsthumbnail, from Debian's libvips-tools.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
if ! command -v vipsthumbnail >/dev/null; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get install -y -qq --no-install-recommends libvips-tools
fi
[ -f build-bench/build.ninja ] || cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAVELO_BENCH=ON -DKAVELO_TESTS=OFF
cmake --build build-bench --target bench_preview
./build-bench/bench/bench_preview "$@"
