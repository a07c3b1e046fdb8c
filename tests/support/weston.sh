# Sourced by the scripts that need a Wayland compositor of their own (bash).
# start_weston WIDTHxHEIGHT: starts a headless Weston (software rendering,
# the desktop shell with its panel, the debug protocols that screenshots
# need) on a socket no other compositor uses, in a runtime folder of its own;
# exports WAYLAND_DISPLAY and XDG_RUNTIME_DIR once clients can connect and
# keeps its process id in WESTON_PID. No X server and no session bus are used.
# weston_screenshot FILE: writes what the compositor shows into FILE (PNG).
# weston_scene: prints the compositor's scene graph (one block per surface).
# stop_weston: ends that compositor and removes its runtime folder.

WESTON_PID=""
WESTON_RUNTIME=""

start_weston() {
  local size="$1"
  WESTON_RUNTIME=$(mktemp -d)
  chmod 700 "$WESTON_RUNTIME"
  local socket="kavelo-test-$$-$RANDOM"
  XDG_RUNTIME_DIR="$WESTON_RUNTIME" weston --backend=headless-backend.so --use-pixman \
    --width="${size%x*}" --height="${size#*x}" --debug --no-config --idle-time=0 \
    --socket="$socket" >"$WESTON_RUNTIME/weston.log" 2>&1 &
  WESTON_PID=$!
  export XDG_RUNTIME_DIR="$WESTON_RUNTIME" WAYLAND_DISPLAY="$socket"
  unset DISPLAY
  for _ in $(seq 100); do
    # The shell's panel is up once the compositor reports a screen to clients.
    [ -S "$WESTON_RUNTIME/$socket" ] && weston-info >/dev/null 2>&1 && return 0
    kill -0 "$WESTON_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "weston did not start:" >&2
  cat "$WESTON_RUNTIME/weston.log" >&2
  return 1
}

weston_screenshot() {
  local dir
  dir=$(mktemp -d)
  # The screenshooter writes wayland-screenshot-<date>.png into its folder.
  (cd "$dir" && weston-screenshooter) >/dev/null 2>&1 || true
  local shot
  shot=$(ls "$dir"/*.png 2>/dev/null | head -n1 || true)
  if [ -n "$shot" ]; then mv "$shot" "$1"; fi
  rm -rf "$dir"
  [ -f "$1" ]
}

weston_scene() {
  timeout 3 weston-debug scene-graph 2>/dev/null || true
}

stop_weston() {
  [ -n "$WESTON_PID" ] && kill "$WESTON_PID" 2>/dev/null && wait "$WESTON_PID" 2>/dev/null
  WESTON_PID=""
  [ -n "$WESTON_RUNTIME" ] && rm -rf "$WESTON_RUNTIME"
  WESTON_RUNTIME=""
  return 0
}
