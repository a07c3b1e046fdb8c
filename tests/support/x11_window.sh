# Sourced by the end-to-end scripts (bash): looking at the program's window.
# window_geometry WID: prints "X,Y WxH" of the window.
# wait_for_window WANT: waits up to 10 s for a window named Kavelo whose
# geometry is WANT; leaves its id in wid and the last geometry seen in got
# (empty when no window showed), and returns 0 either way.

window_geometry() {
  xdotool getwindowgeometry "$1" | awk '/Position/ {p=$2} /Geometry/ {g=$2} END {print p " " g}'
}

wait_for_window() {
  got=""
  for _ in $(seq 100); do
    wid=$(xdotool search --name '^Kavelo$' 2>/dev/null | head -n1 || true)
    if [ -n "$wid" ]; then
      got=$(window_geometry "$wid")
      [ "$got" = "$1" ] && return 0
    fi
    sleep 0.1
  done
  return 0
}
