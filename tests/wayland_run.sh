#!/usr/bin/env bash
# Runs a test program on the Wayland platform in a headless Weston of its own
# (tests/support/weston.sh), with no sound device and no session bus.
# Usage: wayland_run.sh TEST_BINARY [gtest arguments]
set -euo pipefail
bin="$1"
shift
source "$(dirname "${BASH_SOURCE[0]}")/support/weston.sh"
work=$(mktemp -d)
trap 'stop_weston; rm -rf "$work"' EXIT
start_weston 1280x1024
: >"$work/asound.conf"
env -u PULSE_SERVER -u PIPEWIRE_REMOTE -u DISPLAY \
  QT_QPA_PLATFORM=wayland ALSA_CONFIG_PATH="$work/asound.conf" \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" "$bin" "$@"
