#!/usr/bin/env bash
# Starts the real program under Xvfb with a video on its command line and
# checks that its window takes the size and place the video asks for.
# Usage: e2e_window.sh KAVELO_BINARY MEDIA_DIR OUT_DIR
set -euo pipefail
bin="$1" media="$2" out="$3"
mkdir -p "$out"
unset QT_QPA_PLATFORM
display=":$((90 + RANDOM % 400))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
cleanup() { kill "$app" 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true; rm -rf "$work"; }
app=""
trap cleanup EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

cd "$work"
export KAVELO_DATA_DIR="$work"
"$bin" "$media/video720.mp4" >"$out/e2e.log" 2>&1 &
app=$!
# 720x576 on a 1280x1024 screen with no panels: 720 x (576 + 61), centred.
want="280,193 720x637"
got=""
for _ in $(seq 100); do
  wid=$(xdotool search --name '^Kavelo$' 2>/dev/null | head -n1 || true)
  if [ -n "$wid" ]; then
    got=$(xdotool getwindowgeometry "$wid" | awk '/Position/ {p=$2} /Geometry/ {g=$2} END {print p " " g}')
    [ "$got" = "$want" ] && break
  fi
  sleep 0.1
done
sleep 1
import -window root "$out/e2e-window.png" 2>/dev/null || true
if [ "$got" != "$want" ]; then
  echo "window is '$got', expected '$want'"
  exit 1
fi
kill -0 "$app" || { echo "the program ended early"; exit 1; }
echo "window at $got"
