#!/usr/bin/env bash
# The jump benchmark (on demand, never in CI): builds a Release tree, makes a
# one-minute 1080p H.264 clip of one colour per second with a keyframe each
# second (so that each of mpv's keyframe seeks changes the colour too), and
# runs bench_jump in an Xvfb of its own.
# Usage: bench/jump.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
[ -f build-bench/build.ninja ] || cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAVELO_BENCH=ON -DKAVELO_TESTS=OFF
cmake --build build-bench --target kavelo bench_jump
clip=build-bench/bench-colours-1080p.mp4
if [ ! -f "$clip" ]; then
  ffmpeg -nostdin -hide_banner -loglevel error -y \
    -f lavfi -i "color=c=red:size=1920x1080:rate=25:duration=60,hue=H='floor(t)*2.4'" \
    -f lavfi -i "sine=frequency=440:duration=60" \
    -c:v libx264 -preset veryfast -g 25 -pix_fmt yuv420p -c:a aac -shortest "$clip"
fi
source tests/support/xvfb.sh
trap stop_xvfb EXIT
start_xvfb 1920x1080x24
unset QT_QPA_PLATFORM
./build-bench/bench/bench_jump "$PWD/build-bench/kavelo" "$PWD/$clip" "${1:-5}"
