#!/usr/bin/env bash
# The real program at twice the pixel density (QT_SCALE_FACTOR=2) under Xvfb:
# the window arithmetic works in device-independent pixels, so on a 2560x2048
# screen the window has exactly twice the size and place it has on 1280x1024,
# and the control panel is inside the window.
# Usage: e2e_hidpi.sh KAVELO_BINARY MEDIA_DIR OUT_DIR
set -euo pipefail
bin="$1" media="$2" out="$3"
mkdir -p "$out"
unset QT_QPA_PLATFORM
source "$(dirname "${BASH_SOURCE[0]}")/support/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/support/x11_window.sh"
work=$(mktemp -d)
app=""
cleanup() { [ -n "$app" ] && kill "$app" 2>/dev/null; stop_xvfb; rm -rf "$work"; return 0; }
trap cleanup EXIT
start_xvfb 2560x2048x24
export KAVELO_DATA_DIR="$work/data" QT_SCALE_FACTOR=2

cd "$work"
"$bin" "$media/video720.mp4" >"$out/e2e-hidpi.log" 2>&1 &
app=$!
# 720 x (576 + 61) centred on 1280x1024, both doubled.
want="560,386 1440x1274"
wait_for_window "$want"
sleep 1
import -window root "$out/e2e-hidpi.png" 2>/dev/null || true
[ "$got" = "$want" ] || { echo "window is '$got', expected '$want'"; exit 1; }
kill -0 "$app" || { echo "the program ended early"; exit 1; }
# The control panel's teal shows in the band below the video (device rows 1152..1274 of the window).
row=$((386 + 1152 + 20))
teal=$(convert "$out/e2e-hidpi.png" -crop "1440x1+560+$row" -format '%[fx:mean.g>0.4 && mean.b>0.4 && mean.r<0.3]' info: 2>/dev/null || echo 0)
[ "$teal" = 1 ] || { echo "no control panel below the video"; exit 1; }
echo "window at $got"
