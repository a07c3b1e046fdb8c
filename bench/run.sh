#!/usr/bin/env bash
# Builds and runs the benchmarks (on demand, never in CI). The preview
# benchmark compares against vipsthumbnail, the photo tools' benchmarks
# against vips, both from Debian's libvips-tools.
#   bench/run.sh [folder [rounds]]         the preview: first and second look
#   bench/run.sh tools compress|scale [folder] [rounds]
#   bench/run.sh viewer [rounds]           the photo viewer against qimgv
#   bench/run.sh formats [folder [count [rounds]]]  HEIC and AVIF (bench_formats.cpp)
#   bench/run.sh playback [rounds]         playback and start-up (bench/playback.sh)
#   bench/run.sh previews [rounds]         seek-bar previews against an mpv process
#   bench/run.sh sweep [rounds]            frames shown while the pointer sweeps the seek bar
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# GNU time starts every contender, so that each peak memory is its own.
if ! command -v vipsthumbnail >/dev/null || ! command -v vips >/dev/null || ! command -v qimgv >/dev/null ||
  [ ! -x /usr/bin/time ]; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get install -y -qq --no-install-recommends libvips-tools qimgv time
fi
[ -f build-bench/build.ninja ] || cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAVELO_BENCH=ON -DKAVELO_TESTS=OFF
if [ "${1:-}" = playback ]; then
  shift
  exec bash bench/playback.sh "$@"
fi
if [ "${1:-}" = sweep ]; then
  shift
  cmake --build build-bench --target kavelo bench_sweep
  clip=build-bench/bench-clip-1080p.mp4
  if [ ! -f "$clip" ]; then # the playback benchmark's clip: a red/green box changing every frame
    ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i "testsrc2=size=1920x1080:rate=30:duration=24" \
      -vf "drawbox=x=760:y=340:w=400:h=400:color=red:t=fill:enable='eq(mod(n\,2)\,0)',drawbox=x=760:y=340:w=400:h=400:color=lime:t=fill:enable='eq(mod(n\,2)\,1)'" \
      -c:v libx264 -preset veryfast -pix_fmt yuv420p "$clip"
  fi
  source tests/support/xvfb.sh
  trap stop_xvfb EXIT
  start_xvfb 1366x768x24
  unset QT_QPA_PLATFORM
  ./build-bench/bench/bench_sweep "$PWD/build-bench/kavelo" "$PWD/$clip" "$@"
  exit
fi
if [ "${1:-}" = previews ]; then
  shift
  command -v mpv >/dev/null || { sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"; $sudo apt-get install -y -qq --no-install-recommends mpv; }
  cmake --build build-bench --target bench_seek_previews
  film=build-bench/seek-previews-2h.mp4
  # Two hours of 1080p at 5 frames a second, a keyframe every 10 s.
  if [ ! -f "$film" ]; then
    ffmpeg -nostdin -loglevel error -y -f lavfi -i "testsrc2=size=1920x1080:rate=5:duration=7200" \
      -c:v libx264 -preset ultrafast -g 50 -pix_fmt yuv420p "$film.part.mp4"
    mv "$film.part.mp4" "$film"
  fi
  exec ./build-bench/bench/bench_seek_previews "$film" "$@"
fi
if [ "${1:-}" = viewer ]; then
  shift
  exec bash bench/viewer.sh "$@"
fi
if [ "${1:-}" = formats ]; then
  shift
  cmake --build build-bench --target bench_formats
  ./build-bench/bench/bench_formats "$@"
  exit
fi
if [ "${1:-}" = tools ]; then
  shift
  cmake --build build-bench --target bench_tools
  ./build-bench/bench/bench_tools "$@"
  exit
fi
cmake --build build-bench --target bench_preview
# The preview runs as a process of its own (the benchmark starts itself in
# its "run" mode), with a thumbnail cache of its own that never is the user's.
./build-bench/bench/bench_preview "$@"
