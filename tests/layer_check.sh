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
# "state", the program-wide state every window part shares. texts (the
# program's fixed texts) is the floor: every folder may include it.
declare -A may=(
  [texts]=""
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

# The folder a path under src/ belongs to, in $part (no subshell: the check
# reads every include of the tree).
part_of() {
  case "$1" in
    app/player_state.*) part=state ;;
    app/desktop/*) part=app/desktop ;;
    photo/*/*) part=${1#photo/}; part=photo/${part%%/*} ;;
    */*) part=${1%%/*} ;;
    *) part=main ;;
  esac
}

fail=0
declare -A known=()
while IFS=: read -r file line inc; do
  file=${file#./}
  inc=${inc#\#include \"}; inc=${inc%\"}
  part_of "$file"; from=$part
  if [[ ! -v may[$from] ]]; then
    [[ -v known[$from] ]] || { echo "$file: folder $from is not in the layer table"; known[$from]=1; fail=1; }
    continue
  fi
  part_of "$inc"; to=$part
  [ "$to" = "$from" ] || [ "$to" = texts ] && continue
  [[ " ${may[$from]} " == *" $to "* ]] ||
    { echo "$file:$line: $from may not include $inc ($to)"; fail=1; }
done < <(grep -rn -o '^#include "[^"]*/[^"]*"' --include='*.cpp' --include='*.h' . | sort)
[ $fail -eq 0 ] && echo "every include points down the layer table"
exit $fail
