#!/usr/bin/env bash
# Runs a test program on the X11 platform in its own Xvfb, with no sound
# device: ALSA reads an empty configuration and no Pulse or PipeWire server
# can be reached.
# Usage: x11_run.sh TEST_BINARY [gtest arguments]
set -euo pipefail
bin="$1"
shift
source "$(dirname "${BASH_SOURCE[0]}")/support/xvfb.sh"
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb 1280x1024x24
: >"$work/asound.conf"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
env -u PULSE_SERVER -u PIPEWIRE_REMOTE -u WAYLAND_DISPLAY \
  QT_QPA_PLATFORM=xcb ALSA_CONFIG_PATH="$work/asound.conf" XDG_RUNTIME_DIR="$work/runtime" \
  PULSE_RUNTIME_PATH="$work/runtime/pulse" "$bin" "$@"
