#!/usr/bin/env bash
# The real program on outside files that used to freeze it or take gigabytes,
# under Xvfb: for each, the window's answer to a window manager's ping
# (_NET_WM_PING, the longest of pings every 200 ms while the case runs), the
# process's peak resident memory (VmHWM) and its CPU over the case. Goals:
# every answer within 2 s, every peak under 1.5 GiB.
#   wide.gif      200 frames of 1 x 1 on a 16000 x 16000 screen, in the viewer
#   tall.gif      20 frames declaring 65535 x 65535 on a 64 x 64 screen
#   cache         the preview of 6 pictures whose thumbnail cache files are a
#                 FIFO, a link to /dev/zero, a PNG with a text inflating to
#                 1 GiB, a PNG declaring a billion pixels, and failure records
#                 that are a FIFO and a link to /dev/zero
# Usage: bench/photo_outside.sh [KAVELO_BINARY]   (needs python3, cc, Xvfb, xdotool)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$root/build/kavelo}"
unset QT_QPA_PLATFORM
source "$root/tests/support/xvfb.sh"
start_session 1280x1024x24
cc -O2 -o "$work/window_ping" "$root/bench/window_ping.c" -lX11
# The pictures lie outside the data folder: its own pictures never meet the cache.
export XDG_CACHE_HOME="$work/cache" HOME="$work/home" KAVELO_DATA_DIR="$work/data"
mkdir -p "$HOME" "$KAVELO_DATA_DIR" "$work/gif" "$work/pics"

python3 - "$work" <<'PY'
import hashlib, os, struct, sys, zlib, urllib.parse
work = sys.argv[1]
def gif(screen, frame, count):
    g = b"GIF89a" + struct.pack("<HH", *screen) + b"\xf0\0\0" + b"\0\0\0" + b"\xff\xff\xff"
    g += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"
    for _ in range(count):
        g += b"\x21\xf9\x04\x00\x02\x00\x00\x00" + b"," + struct.pack("<HHHH", 0, 0, *frame) + b"\0"
        g += b"\x02\x02\x44\x01\x00"
    return g + b";"
open(work + "/gif/wide.gif", "wb").write(gif((16000, 16000), (1, 1), 200))
open(work + "/gif/tall.gif", "wb").write(gif((64, 64), (65535, 65535), 20))

def chunk(t, d):
    return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d))
def png(w, h, keys, extra=b""):
    rows = zlib.compress((b"\0" + b"\0" * ((w + 7) // 8)) * min(h, 64), 9)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 1, 0, 0, 0, 0))
    for k, v in keys.items():
        out += chunk(b"tEXt", k.encode() + b"\0" + v.encode())
    return out + extra + chunk(b"IDAT", rows) + chunk(b"IEND", b"")
# Six pictures, and what is planted at their thumbnails' names.
import subprocess
for i in range(6):
    subprocess.run(["ffmpeg", "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                    "testsrc=s=640x480", "-frames:v", "1", f"{work}/pics/p{i}.jpg"], check=True)
large = work + "/cache/thumbnails/large"
os.makedirs(large)
def uri(p):
    return "file://" + urllib.parse.quote(p, safe="!$&'()*+,-./:=@_~")
def name(p):
    return hashlib.md5(uri(p).encode()).hexdigest() + ".png"
def keys(p):
    st = os.stat(p)
    return {"Thumb::URI": uri(p), "Thumb::MTime": str(int(st.st_mtime)), "Thumb::Size": str(st.st_size)}
pics = [f"{work}/pics/p{i}.jpg" for i in range(6)]
os.mkfifo(large + "/" + name(pics[0]))
os.symlink("/dev/zero", large + "/" + name(pics[1]))
z = zlib.compressobj(9)
zeros = b"\0" * (1 << 20)
bomb = b"".join(z.compress(zeros) for _ in range(1024)) + z.flush()
open(large + "/" + name(pics[2]), "wb").write(
    png(256, 171, keys(pics[2]), chunk(b"zTXt", b"Comment\0\0" + bomb)))
open(large + "/" + name(pics[3]), "wb").write(png(40000, 25000, keys(pics[3])))
open(work + "/failnames", "w").write(name(pics[4]) + "\n" + name(pics[5]) + "\n")
PY

# The failure folder carries the program's version: read it from the binary's own records.
version=$("$bin" --version 2>/dev/null | awk '{print $NF}' || true)
failfolder="$work/cache/thumbnails/fail/kavelo-$version"
mkdir -p "$failfolder"
mkfifo "$failfolder/$(sed -n 1p "$work/failnames")"
ln -s /dev/zero "$failfolder/$(sed -n 2p "$work/failnames")"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# run_case NAME PICTURE [preview]: opens the picture, pokes the window for 8 s.
run_case() {
  local name="$1" picture="$2" preview="${3:-}"
  "$bin" "$picture" >"$work/log" 2>&1 &
  app=$!
  local viewer="" t0 ticks0 worst=0 answer target
  t0=$(date +%s%N)
  for _ in $(seq 200); do
    viewer=$(xdotool search --name '^Kavelo - Photo' 2>/dev/null | head -n1 || true)
    [ -n "$viewer" ] && break
    sleep 0.05
  done
  target="$viewer"
  if [ -n "$preview" ]; then
    sleep 1
    xdotool mousemove --window "$viewer" 50 50
    xdotool key space
    for _ in $(seq 100); do
      target=$(xdotool search --name '^Presurvey' 2>/dev/null | head -n1 || true)
      [ -n "$target" ] && break
      sleep 0.05
    done
    [ -n "$target" ] || target="$viewer"
  fi
  ticks0=$(cpu_ticks "$app")
  local start=$(date +%s%N)
  while [ $(( ($(date +%s%N) - start) / 1000000 )) -lt 8000 ]; do
    answer=$("$work/window_ping" "$target" 30000 || true)
    [ "$answer" = none ] && answer=30000
    [ "$answer" -gt "$worst" ] && worst=$answer
    sleep 0.2
  done
  local ticks=$(( $(cpu_ticks "$app") - ticks0 ))
  local peak
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$app/status")
  printf '%-9s %-22s longest answer %5d ms, peak %5d MiB, CPU %3d %% over 8 s\n' "$name" \
    "($(xdotool getwindowname "$target" 2>/dev/null || echo gone))" "$worst" \
    $((peak / 1024)) $((ticks * 100 / $(getconf CLK_TCK) / 8))
  if [ -n "$preview" ]; then
    printf '          thumbnails in the cache now: %s of 6 regular files\n' \
      "$(find "$work/cache/thumbnails/large" -type f | wc -l)"
  fi
  kill -TERM "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=""
}

run_case wide.gif "$work/gif/wide.gif"
run_case tall.gif "$work/gif/tall.gif"
run_case cache "$work/pics/p0.jpg" preview
