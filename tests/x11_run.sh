#!/usr/bin/env bash
# Runs a test program on the X11 platform in its own Xvfb, with no sound
# device: ALSA reads an empty configuration and no Pulse or PipeWire server
# can be reached.
# Usage: x11_run.sh TEST_BINARY [gtest arguments]
set -euo pipefail
bin="$1"
shift
work=$(mktemp -d)
display=":$((500 + RANDOM % 400))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
: >"$work/asound.conf"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
env -u PULSE_SERVER -u PIPEWIRE_REMOTE -u WAYLAND_DISPLAY \
  QT_QPA_PLATFORM=xcb ALSA_CONFIG_PATH="$work/asound.conf" XDG_RUNTIME_DIR="$work/runtime" \
  PULSE_RUNTIME_PATH="$work/runtime/pulse" "$bin" "$@"
