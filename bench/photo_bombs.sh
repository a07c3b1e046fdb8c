#!/usr/bin/env bash
# Peak memory of the real program on picture bombs of a few kilobytes: each is
# opened in the photo viewer under Xvfb, turned with G, and the program's peak
# resident memory (VmHWM) is read while its window answers the message. Goal:
# under 1.5 GiB for every one.
#   black.png     20000 x 20000, 1-bit, one black row repeated
#   declared.jpg  a small JPEG whose header declares 30000 x 30000
#   frames.gif    10 000 frames on a 1000 x 1000 canvas
# Usage: bench/photo_bombs.sh [KAVELO_BINARY]   (needs python3, ffmpeg, Xvfb, xdotool)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$root/build/kavelo}"
unset QT_QPA_PLATFORM
source "$root/tests/support/xvfb.sh"
start_session 1280x1024x24

ffmpeg -nostdin -loglevel error -f lavfi -i color=c=green:s=16x16 -frames:v 1 "$work/small.jpg"
python3 - "$work" <<'EOF'
import struct, sys, zlib
work = sys.argv[1]
def chunk(t, d):
    return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d))
w = h = 20000
rows = (b"\0" + b"\0" * ((w + 7) // 8)) * h
with open(work + "/black.png", "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 1, 0, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
gif = b"GIF89a" + struct.pack("<HH", 1000, 1000) + b"\0\0\0"
frame = (b"\x21\xf9\x04\x00\x01\x00\x00\x00" + b"," + struct.pack("<HHHH", 0, 0, 1, 1)
         + b"\x80" + b"\0\0\0\xff\xff\xff" + b"\x02\x02\x44\x01\x00")
with open(work + "/frames.gif", "wb") as f:
    f.write(gif + frame * 10000 + b";")
small = open(work + "/small.jpg", "rb").read()
i = small.index(b"\xff\xc0")  # the frame header: its height and width set to 30000
small = small[:i + 5] + struct.pack(">HH", 30000, 30000) + small[i + 9:]
with open(work + "/declared.jpg", "wb") as f:
    f.write(small)
EOF

for name in black.png declared.jpg frames.gif; do
  mkdir -p "$work/$name.d"
  mv "$work/$name" "$work/$name.d/$name"
  "$bin" "$work/$name.d/$name" >"$work/log" 2>&1 &
  app=$!
  viewer=""
  for _ in $(seq 100); do
    viewer=$(xdotool search --name '^Kavelo - Photo' 2>/dev/null | head -n1 || true)
    [ -n "$viewer" ] && break
    sleep 0.1
  done
  sleep 2 # the picture is decoded (or refused) and its message shown
  # Without a window manager the window under the pointer has the keyboard.
  xdotool mousemove --window "$viewer" 50 50
  xdotool key Return # closes the viewer's message, if it showed one
  sleep 0.5
  xdotool mousemove --window "$viewer" 50 50
  xdotool key g
  sleep 3
  # The turn's answer is a message window of the program's own.
  shown=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l)
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$app/status")
  kill -0 "$app"
  printf '%-13s peak %6d MiB, %d windows shown after G\n' "$name" $((peak / 1024)) "$shown"
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=""
done
