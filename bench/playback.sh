#!/usr/bin/env bash
# The playback benchmark (on demand, never in CI): builds a Release tree,
# makes a 24-second 1080p H.264 clip whose centre box is red on even and
# green on odd frames, and runs bench_playback in an Xvfb of its own.
# Usage: bench/playback.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
[ -f build-bench/build.ninja ] || cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAVELO_BENCH=ON -DKAVELO_TESTS=OFF
cmake --build build-bench --target kavelo bench_playback bench_bare_player bench_minimal_window bench_qt_window
clip=build-bench/bench-clip-1080p.mp4
if [ ! -f "$clip" ]; then
  ffmpeg -hide_banner -loglevel error -y -f lavfi -i "testsrc2=size=1920x1080:rate=30:duration=24" \
    -vf "drawbox=x=760:y=340:w=400:h=400:color=red:t=fill:enable='eq(mod(n\,2)\,0)',drawbox=x=760:y=340:w=400:h=400:color=lime:t=fill:enable='eq(mod(n\,2)\,1)'" \
    -c:v libx264 -preset veryfast -pix_fmt yuv420p "$clip"
fi
source tests/support/xvfb.sh
trap stop_xvfb EXIT
start_xvfb 1366x768x24
unset QT_QPA_PLATFORM
./build-bench/bench/bench_playback "$PWD/build-bench/kavelo" "$PWD/build-bench/bench/bench_bare_player" \
  "$PWD/build-bench/bench/bench_minimal_window" "$PWD/build-bench/bench/bench_qt_window" "$PWD/$clip" "${1:-10}"
