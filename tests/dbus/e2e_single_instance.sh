#!/usr/bin/env bash
# One running program per session, with the real program under Xvfb on a
# private session bus (run it under dbus-run-session): a later start hands its
# files to the running program and ends with 0 (several play as a list), with
# nothing to open it only brings the window up; --new-instance runs on its own; a first program that
# hangs (stopped with SIGSTOP) does not hold a later start up.
# Usage: e2e_single_instance.sh KAVELO_BINARY OUT_DIR
set -euo pipefail
bin="$1" out="$2"
mkdir -p "$out"
unset QT_QPA_PLATFORM
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "run this under dbus-run-session"; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do
    kill -CONT "$p" 2>/dev/null || true
    kill "$p" 2>/dev/null || true
  done
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb 1280x1024x24
export KAVELO_DATA_DIR="$work/data" XDG_CACHE_HOME="$work/cache"
cd "$work"
log="$out/e2e-single-instance.log"
: >"$log"

ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }
ff -f lavfi -i "testsrc=size=320x240:rate=25:duration=30" -c:v libx264 -preset ultrafast \
   -pix_fmt yuv420p first.mp4
ff -f lavfi -i "color=c=red:s=64x48" -frames:v 1 cover.png
ff -f lavfi -i "sine=frequency=330:duration=30" -i cover.png -map 0:a -map 1:v -c:a libmp3lame \
   -c:v copy -id3v2_version 3 -metadata "title=Night Train" -metadata "artist=The Testers" \
   -disposition:v attached_pic "second song.mp3"
cp cover.png picture.png
for n in one two; do
  ff -f lavfi -i "testsrc=size=320x240:rate=25:duration=2" -c:v libx264 -preset ultrafast \
     -pix_fmt yuv420p "clip $n.mp4"
done

now_ms() { date +%s%3N; }
names() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.ListNames | grep -o '"org.mpris.MediaPlayer2.kavelo[^"]*"' | tr -d '"' || true
}
wait_until() { # tries command...: runs command every 0.1 s until it succeeds
  local tries="$1"; shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}
title_is() { [ "$(playerctl --player=kavelo metadata xesam:title 2>/dev/null)" = "$1" ]; }
playing() { [ "$(playerctl --player=kavelo status 2>/dev/null)" = Playing ]; }
has_name() { names | grep -qx "$1"; }
photo_viewer_of() { xdotool search --onlyvisible --pid "$1" --name '^Kavelo - Photo' >/dev/null 2>&1; }

# The first program, playing a film.
"$bin" first.mp4 >>"$log" 2>&1 &
first=$!
pids+=("$first")
wait_until 200 playing || { echo "the first program does not play"; exit 1; }
title_is first || { echo "the first program shows '$(playerctl --player=kavelo metadata xesam:title)'"; exit 1; }

# A later start with a song: handed over, the running program plays it.
t0=$(now_ms)
rc=0
timeout 60 "$bin" "second song.mp3" >>"$log" 2>&1 || rc=$?
t1=$(now_ms)
[ "$rc" = 0 ] || { echo "the later start ended with $rc"; exit 1; }
echo "a later start handed its file over and ended in $((t1 - t0)) ms"
wait_until 300 title_is "Night Train" || { echo "the running program did not open the song"; exit 1; }
[ "$(names)" = org.mpris.MediaPlayer2.kavelo ] || { echo "more than one player: $(names)"; exit 1; }
kill -0 "$first" || { echo "the first program ended"; exit 1; }
echo "the running program plays the song it was handed"

# Two films handed over at once play as a list, in the order given.
rc=0
timeout 60 "$bin" "clip two.mp4" "$work/clip one.mp4" >>"$log" 2>&1 || rc=$?
[ "$rc" = 0 ] || { echo "the later start with two films ended with $rc"; exit 1; }
wait_until 300 title_is "clip two" || { echo "the running program did not start the list"; exit 1; }
wait_until 300 title_is "clip one" || { echo "the list did not go on to its second film"; exit 1; }
echo "two films handed over played as a list in the order given"

# A picture goes to the running program's photo viewer.
rc=0
timeout 60 "$bin" picture.png >>"$log" 2>&1 || rc=$?
[ "$rc" = 0 ] || { echo "the later start with a picture ended with $rc"; exit 1; }
wait_until 300 photo_viewer_of "$first" || { echo "no photo viewer in the running program"; exit 1; }
echo "the picture opened in the running program's photo viewer"

# Nothing to open: the window is brought up, nothing else changes.
rc=0
timeout 60 "$bin" >>"$log" 2>&1 || rc=$?
[ "$rc" = 0 ] || { echo "the later start without a file ended with $rc"; exit 1; }
[ "$(names)" = org.mpris.MediaPlayer2.kavelo ] || { echo "more than one player: $(names)"; exit 1; }
echo "a later start without a file ended with 0"

# start_own WHAT ARGS...: starts the program, which must come up on its own
# with a media-control name of its own; leaves its pid in own_pid and the
# milliseconds until that name showed in took.
start_own() {
  local what="$1" t0
  shift
  t0=$(now_ms)
  "$bin" "$@" >>"$log" 2>&1 &
  own_pid=$!
  pids+=("$own_pid")
  wait_until 300 has_name "org.mpris.MediaPlayer2.kavelo.instance$own_pid" ||
    { echo "$what: no program of its own came up: $(names)"; exit 1; }
  took=$(($(now_ms) - t0))
}

# --new-instance: a program of its own.
start_own "--new-instance" --new-instance first.mp4
own=$took
echo "--new-instance runs on its own ($own ms until its media controls)"
kill "$own_pid"
wait "$own_pid" 2>/dev/null || true

# A hung first program: the later start waits for it only briefly, then runs on its own.
kill -STOP "$first"
start_own "with the first program hung" first.mp4
echo "with the first program hung, a later start ran on its own in $took ms ($own ms without)"
# The later start gives the hung program a short wait; held up by the bus's
# default call timeout it would take 25 s more than a start of its own. The
# bound sits between the two, so a loaded machine's slow start does not count.
[ "$took" -lt $((own + 15000)) ] || { echo "the hung program held the later start up"; exit 1; }
kill -CONT "$first"
