#!/usr/bin/env bash
# The real program on Wayland, in a headless Weston of its own (software
# rendering, no X server, no session bus, no sound device): films in every
# container show their picture (a red box on blue, read back from the
# compositor), the window lies inside the screen, and an audio file with
# cover art plays with the program's own cover in the one window.
# Usage: e2e_wayland.sh KAVELO_BINARY MEDIA_DIR OUT_DIR
set -euo pipefail
bin="$1" media="$2" out="$3"
mkdir -p "$out"
source "$(dirname "${BASH_SOURCE[0]}")/support/weston.sh"
work=$(mktemp -d)
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
  stop_weston
  rm -rf "$work"
  return 0
}
trap cleanup EXIT
screen_w=1280 screen_h=1024
start_weston "${screen_w}x${screen_h}"

: >"$work/asound.conf"
export QT_QPA_PLATFORM=wayland KAVELO_DATA_DIR="$work/data" ALSA_CONFIG_PATH="$work/asound.conf"
# No session bus: the media controls are simply not offered.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
unset PULSE_SERVER PIPEWIRE_REMOTE
cd "$work"

# The program's top-level windows as the compositor lists them:
# one "title|x1,y1|x2,y2" line each.
windows() {
  weston_scene | awk -v pid="PID $app," '
    /role xdg_toplevel/ && index($0, pid) { t = $0; sub(/.*top-level window \x27/, "", t); sub(/\x27.*/, "", t); want = 1; next }
    want && /position:/ { gsub(/[(),]/, " "); print t "|" $2 "," $3 "|" $5 "," $6; want = 0 }'
}

# Starts the program on a file and waits until its window has the given size.
start() { # file WxH
  "$bin" "$1" >>"$out/e2e-wayland.log" 2>&1 &
  app=$!
  local w="${2%x*}" h="${2#*x}" line=""
  for _ in $(seq 150); do
    line=$(windows | grep '^Kavelo|' | head -n1 || true)
    if [ -n "$line" ]; then
      IFS='|,' read -r _ x1 y1 x2 y2 <<<"$line"
      [ $((x2 - x1)) = "$w" ] && [ $((y2 - y1)) = "$h" ] && return 0
    fi
    kill -0 "$app" 2>/dev/null || { echo "$1: the program ended"; exit 1; }
    sleep 0.1
  done
  echo "$1: no ${2} window (last seen: '$line')"
  exit 1
}

stop() {
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=""
}

# The window must lie inside the screen, its control panel included.
# A window that grew is shown anew to be placed again: the place settles
# within a few frames of its growth, so it is waited for, not read once.
inside() { # label
  local x1 y1 x2 y2
  for _ in $(seq 30); do
    IFS='|,' read -r _ x1 y1 x2 y2 <<<"$(windows | grep '^Kavelo|' | head -n1)"
    if [ "$x1" -ge 0 ] && [ "$y1" -ge 0 ] && [ "$x2" -le "$screen_w" ] && [ "$y2" -le "$screen_h" ]; then
      return 0
    fi
    sleep 0.1
  done
  echo "$1: window at $x1,$y1 to $x2,$y2 is not inside the ${screen_w}x${screen_h} screen"
  exit 1
}

# Share of the screen whose colour is near the given one (0..1).
share() { # png colour
  convert "$1" -fuzz 12% -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:mean]' info:
}

# A 640x360 film: a window of 640 x (360 + 61). The red box is 320x180,
# 57600 pixels, 4.4% of the screen; a black picture shows none of it.
for f in box.mp4 box.mkv box.webm box.avi; do
  start "$media/$f" 640x421
  inside "$f"
  sleep 1.5
  shot="$out/wayland-$f.png"
  weston_screenshot "$shot" || { echo "$f: no screenshot"; exit 1; }
  red=$(share "$shot" "#ff0000") blue=$(share "$shot" "#2040c0")
  echo "$f: red $red, blue $blue of the screen ($(windows | tr '\n' ' '))"
  awk -v r="$red" -v b="$blue" 'BEGIN { exit !(r > 0.035 && r < 0.06 && b > 0.10) }' || {
    echo "$f: the picture is not on the screen"
    exit 1
  }
  n=$(windows | wc -l)
  [ "$n" = 1 ] || { echo "$f: $n top-level windows"; exit 1; }
  stop
done

# A film whose window is larger than the one first shown: the compositor
# places windows anew where they fit, so the grown window (720 x 637) with its
# control panel must lie inside the screen, whatever the first place was.
for run in 1 2 3; do
  start "$media/video720.mp4" 720x637
  sleep 0.5
  inside "video720.mp4 run $run"
  stop
done
echo "video720.mp4: inside the screen in 3 runs"

# Audio with cover art, embedded and beside the file: the program's window
# (513x385) with its own cover; mpv makes no picture and no window.
for f in art.mp3 cover/song.mp3; do
  start "$media/$f" 513x385
  inside "$f"
  sleep 1.5
  shot="$out/wayland-$(basename "$(dirname "$media/$f")")-$(basename "$f").png"
  weston_screenshot "$shot" || { echo "$f: no screenshot"; exit 1; }
  list=$(windows)
  [ "$(wc -l <<<"$list")" = 1 ] || { echo "$f: top-level windows: $list"; exit 1; }
  # The cover art is plain green (#00c000): it must not be what is shown.
  green=$(share "$shot" "#00c000")
  echo "$f: green $green of the screen ($list)"
  awk -v g="$green" 'BEGIN { exit !(g < 0.01) }' || { echo "$f: mpv shows the cover art"; exit 1; }
  kill -0 "$app" || { echo "$f: the program ended"; exit 1; }
  stop
done
# A picture on the command line opens in the photo viewer, which shows it.
"$bin" "$media/art.png" >>"$out/e2e-wayland.log" 2>&1 &
app=$!
for _ in $(seq 100); do
  windows | grep -q '^Kavelo - Photo' && break
  sleep 0.1
done
sleep 1
shot="$out/wayland-photo.png"
weston_screenshot "$shot" || { echo "photo: no screenshot"; exit 1; }
echo "photo viewer: $(windows | tr '\n' ' ')"
windows | grep -q '^Kavelo - Photo' || { echo "photo: no viewer window"; exit 1; }
green=$(share "$shot" "#00c000")
awk -v g="$green" 'BEGIN { exit !(g > 0.02) }' || { echo "photo: the picture is not shown ($green)"; exit 1; }
stop

if grep -q "video_out" "$out/e2e-wayland.log"; then
  echo "mpv could not make a video output:"
  grep "video_out" "$out/e2e-wayland.log"
  exit 1
fi
echo "all films show their picture on Wayland"
