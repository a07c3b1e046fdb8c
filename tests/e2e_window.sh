#!/usr/bin/env bash
# Starts the real program under Xvfb with a video on its command line and
# checks that its window takes the size and place the video asks for.
# Usage: e2e_window.sh KAVELO_BINARY MEDIA_DIR OUT_DIR
set -euo pipefail
bin="$1" media="$2" out="$3"
mkdir -p "$out"
unset QT_QPA_PLATFORM
source "$(dirname "${BASH_SOURCE[0]}")/support/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/support/x11_window.sh"
work=$(mktemp -d)
cleanup() { kill "$app" 2>/dev/null || true; stop_xvfb; rm -rf "$work"; }
app=""
trap cleanup EXIT
start_xvfb 1280x1024x24

cd "$work"
export KAVELO_DATA_DIR="$work"
"$bin" "$media/video720.mp4" >"$out/e2e.log" 2>&1 &
app=$!
# 720x576 on a 1280x1024 screen with no panels: 720 x (576 + 61), centred.
want="280,193 720x637"
wait_for_window "$want"
sleep 1
import -window root "$out/e2e-window.png" 2>/dev/null || true
if [ "$got" != "$want" ]; then
  echo "window is '$got', expected '$want'"
  exit 1
fi
kill -0 "$app" || { echo "the program ended early"; exit 1; }
echo "window at $got"
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true

# Under a locale that writes numbers with a decimal comma the film starts
# while the window is built as under any other: mpv refuses to make its core
# unless numbers are in the C locale, and says so on stderr.
if [ -f /usr/share/i18n/locales/de_DE ] && command -v localedef >/dev/null; then
  mkdir -p "$work/locale"
  localedef -i de_DE -f UTF-8 "$work/locale/de_DE.UTF-8"
  LOCPATH="$work/locale" LANG=de_DE.UTF-8 LC_ALL="" LC_NUMERIC="" \
    "$bin" "$media/video720.mp4" >"$out/e2e-locale.log" 2>&1 &
  app=$!
  wait_for_window "$want"
  [ "$got" = "$want" ] || { echo "decimal-comma locale: window is '$got', expected '$want'"; exit 1; }
  if grep -q "Non-C locale" "$out/e2e-locale.log"; then
    echo "decimal-comma locale: the early start met a numeric locale other than C"
    exit 1
  fi
  echo "decimal-comma locale: the film started early and shows"
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
else
  echo "no de_DE locale source: the decimal-comma check is skipped"
fi

# Full screen holds the window manager's full-screen state until Esc, with no
# window manager and under openbox. A clip long enough not to end meanwhile.
long="$out/long.mp4"
[ -f "$long" ] || ffmpeg -hide_banner -loglevel error -y -f lavfi -i "testsrc=size=720x576:rate=25:duration=30" \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p "$long"
state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -c _NET_WM_STATE_FULLSCREEN || true; }
fullscreen_check() { # label
  "$bin" "$long" >>"$out/e2e.log" 2>&1 &
  app=$!
  local wid=""
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --name '^Kavelo$' 2>/dev/null | head -n1 || true)
    [ -n "$wid" ] && [ "$(window_geometry "$wid")" = "$want" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { echo "$1: no window"; exit 1; }
  sleep 0.5
  xdotool mousemove --window "$wid" 100 100
  xdotool windowactivate "$wid" 2>/dev/null || true
  sleep 0.3
  xdotool key m
  sleep 1.5 # the state must still be there after the manager and the program settled
  local s g
  s=$(state "$wid") g=$(window_geometry "$wid")
  import -window root "$out/e2e-fullscreen-$1.png" 2>/dev/null || true
  [ "$s" = 1 ] || { echo "$1: full screen without _NET_WM_STATE_FULLSCREEN"; exit 1; }
  [ "$g" = "0,0 1280x1024" ] || { echo "$1: full screen window is '$g'"; exit 1; }
  xdotool key Escape
  sleep 1
  s=$(state "$wid") g=$(window_geometry "$wid")
  [ "$s" = 0 ] || { echo "$1: Esc left the full-screen state on"; exit 1; }
  [ "$g" = "$want" ] || { echo "$1: back from full screen the window is '$g'"; exit 1; }
  echo "$1: full screen held and Esc left it"
}
fullscreen_check no-wm

# Quitting ends the program whatever comes after it: with a film loaded and
# stopped, E and then O (the open dialog) and C (a resize) 5 ms behind it. E
# reaches the main window before anything modal is up, so the keys after it
# meet a program that is closing: it must end with status 0, never open the
# dialog and run on, and never run on without its window.
quit_check() { # label
  local wid status=0
  wid=$(xdotool search --onlyvisible --name '^Kavelo$' 2>/dev/null | head -n1 || true)
  [ -n "$wid" ] || { echo "$1: no window to start from"; exit 1; }
  xdotool mousemove --window "$wid" 100 100
  xdotool windowactivate "$wid" 2>/dev/null || true
  sleep 0.2
  xdotool key s
  sleep 0.5
  xdotool key --delay 5 e o c
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app" 2>/dev/null; then
    if [ -z "$(xdotool search --onlyvisible --name '^Kavelo$' 2>/dev/null || true)" ]; then
      echo "$1: the program runs on without its window"
    else
      echo "$1: E did not end the program (the keys after it kept it running)"
    fi
    exit 1
  fi
  wait "$app" || status=$?
  app=""
  [ "$status" = 0 ] || { echo "$1: E ended the program with status $status"; exit 1; }
  echo "$1: E ended the program before the keys behind it"
}
quit_check no-wm

if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  fullscreen_check openbox
  quit_check openbox
  kill "$wm" 2>/dev/null || true
else
  echo "openbox is not installed: the window-manager checks are skipped"
fi
