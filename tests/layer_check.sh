#!/usr/bin/env bash
# Holds the layers of src/: a file may include only from its own folder and
# from the folders its folder's line below names. A wrong-way include (the
# engine reaching for a window, a codec for the player state, a cycle between
# two folders) fails the suite with the file and the line.
# Usage: layer_check.sh SOURCE_DIR
set -euo pipefail
cd "$1/src"

# folder: the folders it may include (besides itself). The photo parts and
# the desktop adapters count as folders of their own; app/player_state.h is
# "state", the program-wide state every window part shares.
declare -A may=(
  [platform]=""
  [records]="platform"
  [widgets]="platform records"
  [engine]="platform"
  [photo]="platform records"
  [photo/codecs]="photo platform records"
  [photo/cache]="photo photo/codecs platform records"
  [photo/ops]="photo photo/cache photo/codecs platform records"
  [photo/preview]="photo photo/cache photo/codecs photo/ops platform records widgets"
  [photo/tools]="photo photo/cache photo/codecs photo/ops platform records widgets"
  [photo/viewer]="photo photo/cache photo/codecs photo/ops photo/preview photo/tools platform records widgets"
  [state]="engine photo records platform"
  [app/desktop]="state playback engine photo/codecs platform records widgets"
  # The parts of the main window: each implements some of TMainForm's
  # commands, so each may include app/ (the window they belong to) and the
  # parts below it, never one above.
  [playback]="app state engine platform records widgets"
  [editing]="app state playback engine platform records widgets"
  [lists]="app state editing playback engine platform records widgets"
  [resume]="app state lists editing playback engine platform records widgets"
  [hidden]="app state photo/viewer playback engine platform records widgets"
  [app]="app/desktop state hidden resume lists editing playback engine photo photo/codecs photo/viewer platform records widgets"
  [main]="app app/desktop state engine photo/codecs photo/viewer platform records widgets"
)

part() { # the folder a path under src/ belongs to
  case "$1" in
    app/player_state.*) echo state ;;
    app/desktop/*) echo app/desktop ;;
    photo/*/*) echo "${1%/*}" | cut -d/ -f1-2 ;;
    */*) echo "${1%%/*}" ;;
    *) echo main ;;
  esac
}

fail=0
while IFS= read -r file; do
  from=$(part "$file")
  [[ -v may[$from] ]] || { echo "$file: folder $from is not in the layer table"; fail=1; continue; }
  while IFS=: read -r line inc; do
    to=$(part "$inc")
    [ "$to" = "$from" ] && continue
    [[ " ${may[$from]} " == *" $to "* ]] ||
      { echo "$file:$line: $from may not include $inc ($to)"; fail=1; }
  done < <(grep -n -o '^#include "[^"]*/[^"]*"' "$file" | sed 's/#include "//; s/"$//')
done < <(find . -name '*.cpp' -o -name '*.h' | sed 's#^\./##' | sort)
[ $fail -eq 0 ] && echo "every include points down the layer table"
exit $fail
