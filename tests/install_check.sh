#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop sees:
# the program, a valid desktop entry and metainfo under one application id,
# the icons, and a manual page that formats without warnings.
# Usage: install_check.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
id=org.kavelo.Kavelo
share="$prefix/share"
fail=0
for f in bin/kavelo share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png \
         share/icons/hicolor/128x128/apps/$id.png share/icons/hicolor/256x256/apps/$id.png \
         share/man/man1/kavelo.1; do
  [ -s "$prefix/$f" ] || { echo "not installed: $f"; fail=1; }
done
[ -x "$prefix/bin/kavelo" ] || { echo "bin/kavelo is not executable"; fail=1; }
desktop-file-validate "$share/applications/$id.desktop" || fail=1
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" || fail=1
grep -qx 'Exec=kavelo %U' "$share/applications/$id.desktop" || { echo "Exec is not 'kavelo %U'"; fail=1; }
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$share/metainfo/$id.metainfo.xml" \
  || { echo "metainfo names another licence"; fail=1; }
for s in 48 128 256; do
  got=$(identify -format '%wx%h' "$share/icons/hicolor/${s}x${s}/apps/$id.png" 2>&1 || true)
  [ "$got" = "${s}x$s" ] || { echo "${s}px icon is $got"; fail=1; }
done
warnings=$(groff -man -ww -z -Tutf8 "$prefix/share/man/man1/kavelo.1" 2>&1 || true)
[ -z "$warnings" ] || { echo "man page: $warnings"; fail=1; }
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/kavelo" --version) || fail=1
[[ "$version" == "Kavelo "* ]] || { echo "installed kavelo --version printed '$version'"; fail=1; }
[ $fail -eq 0 ] && echo "installed and valid: $id"
exit $fail
