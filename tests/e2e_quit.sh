#!/usr/bin/env bash
# Quitting with E after a film was loaded ends the program with status 0, every
# time: the real program under Xvfb opens a film and is quit a few dozen times,
# at different moments of the load and of playback.
# Usage: e2e_quit.sh KAVELO_BINARY MEDIA_DIR OUT_DIR [RUNS]
set -euo pipefail
bin=$(realpath "$1") media=$(realpath "$2") out="$3" runs="${4:-30}"
mkdir -p "$out"
unset QT_QPA_PLATFORM
source "$(dirname "${BASH_SOURCE[0]}")/support/xvfb.sh"
start_session 1280x1024x24
cd "$work"

# Limits for what is waited for, not timings: a loaded machine (or the
# sanitized build) may take many seconds to show the window or to end.
limit=600 # tenths of a second

failed=0
for i in $(seq "$runs"); do
  "$bin" "$media/video320.mp4" >"$out/quit.log" 2>&1 &
  app=$!
  # The window is shown and has the keyboard. Without a window manager the
  # focus would follow the pointer, and the program moves and sizes its window
  # to the film once loaded: a key sent after that move went elsewhere. The
  # focus is given to the window itself instead, and E goes to the focused window.
  wid=""
  for _ in $(seq "$limit"); do
    wid=$(xdotool search --onlyvisible --name '^Kavelo$' 2>/dev/null | head -n1 || true)
    [ -n "$wid" ] && xdotool windowfocus --sync "$wid" 2>/dev/null &&
      [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ] && break
    wid=""
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$wid" ]; then
    echo "run $i: no window with the keyboard"
    cat "$out/quit.log"
    exit 1
  fi
  # Quit at a different moment each time: while the film loads, as it starts, playing.
  sleep "0.$(( (i * 37) % 10 ))"
  xdotool key e
  status=0
  for _ in $(seq "$limit"); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$app" 2>/dev/null; then
    echo "run $i: still running $((limit / 10)) s after E"
    kill -9 "$app"
    failed=$((failed + 1))
  fi
  wait "$app" || status=$?
  app=""
  if [ "$status" != 0 ]; then
    echo "run $i: status $status"
    cat "$out/quit.log"
    failed=$((failed + 1))
  fi
done
echo "$((runs - failed)) passed, $failed failed"
[ "$failed" = 0 ]
