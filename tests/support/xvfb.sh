# Sourced by the scripts that need an X server of their own (bash).
# start_xvfb SCREEN (e.g. 1280x1024x24): starts Xvfb on a display the server
# picks itself (-displayfd), so it never takes one another X server on the
# machine uses; exports DISPLAY once the server is ready and keeps its
# process id in XVFB_PID. Fails when the server does not come up. The server
# does not reset when its last client leaves (-noreset): a program started
# right after another one ended would otherwise meet it mid-reset.
# stop_xvfb: ends that server.

XVFB_PID=""

start_xvfb() {
  local screen="$1" file
  file=$(mktemp)
  # The server writes its display number to fd 3 once it accepts clients.
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$file" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$file" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$file" ]; then
    rm -f "$file"
    echo "Xvfb did not start" >&2
    return 1
  fi
  DISPLAY=":$(head -n1 "$file")"
  export DISPLAY
  rm -f "$file"
}

stop_xvfb() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  XVFB_PID=""
  return 0
}

# start_session SCREEN: a temporary folder in $work made the data folder, an X
# server, and a trap that ends the program whose id is in $app, the server
# and the folder when the script exits.
start_session() {
  work=$(mktemp -d)
  app=""
  trap end_session EXIT
  start_xvfb "$1"
  export KAVELO_DATA_DIR="$work"
}

end_session() {
  if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; fi
  stop_xvfb
  rm -rf "$work"
}
