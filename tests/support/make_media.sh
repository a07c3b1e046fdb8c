#!/usr/bin/env bash
# Makes the short media files the tests play, once per build folder.
set -euo pipefail
out="$1"
stamp="$out/.complete-v5"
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
# A film with two audio tracks (440 Hz "Low", English; 1000 Hz "High", German),
# muxed subtitles and three chapters at 0, 2 and 4 s; and a subtitle file of its own.
srt() { # file text
  printf '1\n00:00:00,000 --> 00:00:06,000\n%s\n\n' "$2" > "$1"
}
srt "$out/tracks_muxed.srt" "Muxed line"
srt "$out/extra.srt" "Extra line"
cat > "$out/tracks_chapters.txt" <<'META'
;FFMETADATA1
[CHAPTER]
TIMEBASE=1/1000
START=0
END=2000
title=Opening
[CHAPTER]
TIMEBASE=1/1000
START=2000
END=4000
title=Middle
[CHAPTER]
TIMEBASE=1/1000
START=4000
END=6000
title=Ending
META
ff -f lavfi -i "testsrc=size=320x240:rate=25:duration=6" \
   -f lavfi -i "sine=frequency=440:duration=6" -f lavfi -i "sine=frequency=1000:duration=6" \
   -i "$out/tracks_muxed.srt" -i "$out/tracks_chapters.txt" \
   -map 0:v -map 1:a -map 2:a -map 3:s -map_chapters 4 \
   -metadata:s:a:0 language=eng -metadata:s:a:0 title=Low \
   -metadata:s:a:1 language=ger -metadata:s:a:1 title=High \
   -metadata:s:s:0 language=eng -metadata:s:s:0 title=Muxed \
   -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -c:s srt "$out/tracks.mkv"
# Two and a half minutes of one colour per second (the hue turns each second),
# a keyframe every second, with sound: for jumps, speed, frame steps and loops.
ff -f lavfi -i "color=c=red:size=160x120:rate=10:duration=150,hue=H='floor(t)*2.4'" \
   -f lavfi -i "sine=frequency=440:duration=150" \
   -c:v libx264 -preset ultrafast -g 10 -pix_fmt yuv420p -c:a aac -shortest "$out/hues.mp4"
touch "$stamp"
