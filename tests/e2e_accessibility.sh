#!/usr/bin/env bash
# What a screen reader learns of the real program: under a private session bus
# with the accessibility bus and its registry, the program under Xvfb is walked
# through AT-SPI (tests/accessibility_walk.py) as Orca would walk it.
# Usage (inside dbus-run-session): e2e_accessibility.sh KAVELO_BINARY MEDIA_DIR OUT_DIR
set -euo pipefail
bin=$(realpath "$1") media=$(realpath "$2") out="$3"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mkdir -p "$out"
unset QT_QPA_PLATFORM
source "$here/support/xvfb.sh"
start_session 1280x1024x24
launcher=""
trap '[ -n "$launcher" ] && kill "$launcher" 2>/dev/null; end_session' EXIT
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$out/atspi.log" 2>&1 &
launcher=$!
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
# The system's Python: the bindings come from Debian's python3-pyatspi.
/usr/bin/python3 "$here/accessibility_walk.py" "$bin" "$media/video320.mp4" "$out"
