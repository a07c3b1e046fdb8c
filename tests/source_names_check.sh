#!/usr/bin/env bash
# Keeps the source tree named one way: every file and folder under src/ is
# lower-case snake_case (file names say what they hold), and every file or
# folder docs/overview.md names exists.
# Usage: source_names_check.sh SOURCE_DIR
set -euo pipefail
cd "$1"
fail=0
while IFS= read -r path; do
  name=${path##*/}
  [[ "$name" =~ ^[a-z0-9]+(_[a-z0-9]+)*(\.[a-z]+)?$ ]] || { echo "not snake_case: $path"; fail=1; }
done < <(find src -mindepth 1)

# Backticked names in the map: paths from the top of the tree, or bare file
# names that some file under src/ carries.
while IFS= read -r token; do
  token=${token#./}
  case "$token" in
    src/*|data/*|tests/*|scripts/*|bench/*|fuzz/*|resources/*|docs/*|debian/*)
      [ -e "$token" ] || { echo "docs/overview.md names $token, which does not exist"; fail=1; } ;;
    */*) ;;
    *.cpp|*.h)
      [ -n "$(find src -name "$token" -print -quit)" ] ||
        { echo "docs/overview.md names $token, which no file under src/ is"; fail=1; } ;;
    *.sh)
      [ -e "$token" ] || { echo "docs/overview.md names $token, which does not exist"; fail=1; } ;;
  esac
done < <(grep -o '`[^` ]*`' docs/overview.md | tr -d '`' | sort -u)
[ $fail -eq 0 ] && echo "source names are snake_case and docs/overview.md names existing files"
exit $fail
