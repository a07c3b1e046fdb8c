#!/usr/bin/env bash
# Makes the short media files the tests play, once per build folder.
set -euo pipefail
out="$1"
stamp="$out/.complete-v2"
[ -f "$stamp" ] && exit 0
mkdir -p "$out"
ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }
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
# Audio with cover art: embedded in the file, and as a cover.png beside it.
ff -f lavfi -i "color=c=0x00c000:size=300x300" -frames:v 1 "$out/art.png"
ff -f lavfi -i "sine=frequency=330:duration=2" -i "$out/art.png" -map 0:a -map 1:v \
   -c:a libmp3lame -c:v png -disposition:v attached_pic -id3v2_version 3 "$out/art.mp3"
mkdir -p "$out/cover"
cp "$out/Song.MP3" "$out/cover/song.mp3"
cp "$out/art.png" "$out/cover/cover.png"
# One picture in every container a film comes in: a red box (320x180 at
# 160,90) on blue, so that a read-back of the screen can find it.
box="color=c=0x2040c0:size=640x360:rate=25:duration=4,drawbox=x=160:y=90:w=320:h=180:color=0xff0000:t=fill"
ff -f lavfi -i "$box" -c:v libx264 -preset ultrafast -pix_fmt yuv420p "$out/box.mp4"
ff -f lavfi -i "$box" -c:v libx264 -preset ultrafast -pix_fmt yuv420p "$out/box.mkv"
ff -f lavfi -i "$box" -c:v libvpx-vp9 -deadline realtime -cpu-used 8 -pix_fmt yuv420p "$out/box.webm"
ff -f lavfi -i "$box" -c:v mpeg4 -q:v 3 "$out/box.avi"
touch "$stamp"
