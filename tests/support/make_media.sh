#!/usr/bin/env bash
# Makes the short media files the tests play, once per build folder.
set -euo pipefail
out="$1"
stamp="$out/.complete-v1"
[ -f "$stamp" ] && exit 0
mkdir -p "$out"
ff() { ffmpeg -hide_banner -loglevel error -y "$@"; }
vid() { # name size seconds [with sound]
  local name="$1" size="$2" secs="$3" sound="${4:-yes}"
  if [ "$sound" = yes ]; then
    ff -f lavfi -i "testsrc=size=$size:rate=25:duration=$secs" -f lavfi -i "sine=frequency=440:duration=$secs" \
       -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest "$out/$name"
  else
    ff -f lavfi -i "testsrc=size=$size:rate=25:duration=$secs" -c:v libx264 -preset ultrafast -pix_fmt yuv420p "$out/$name"
  fi
}
vid video720.mp4 720x576 3
vid video320.mp4 320x240 2
vid portrait.mp4 480x854 2
vid silent.mp4 320x240 2 no
vid short1.mp4 320x240 1
ff -f lavfi -i "sine=frequency=330:duration=2" -c:a libmp3lame "$out/Song.MP3"
head -c 65536 /dev/urandom > "$out/broken.mp4"
touch "$stamp"
