#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop sees:
# the program, a valid desktop entry and metainfo under one application id,
# the icons, a manual page that formats without warnings, and the MIME and icon
# caches that make the desktop offer the program for its file types.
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
# Software centres show the summary and the description in German and French
# too: one summary each, and as many paragraphs as the English description.
meta="$share/metainfo/$id.metainfo.xml"
english=$(grep -c '^ *<p>$' "$meta" || true)
for lang in de fr; do
  [ "$(grep -c "<summary xml:lang=\"$lang\">" "$meta")" = 1 ] \
    || { echo "metainfo has no $lang summary"; fail=1; }
  [ "$(grep -c "<p xml:lang=\"$lang\">" "$meta")" = "$english" ] \
    || { echo "metainfo: the $lang description lacks paragraphs"; fail=1; }
done
for s in 48 128 256; do
  got=$(identify -format '%wx%h' "$share/icons/hicolor/${s}x${s}/apps/$id.png" 2>&1 || true)
  [ "$got" = "${s}x$s" ] || { echo "${s}px icon is $got"; fail=1; }
done
warnings=$(groff -man -ww -z -Tutf8 "$prefix/share/man/man1/kavelo.1" 2>&1 || true)
[ -z "$warnings" ] || { echo "man page: $warnings"; fail=1; }
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/kavelo" --version) || fail=1
[[ "$version" == "Kavelo "* ]] || { echo "installed kavelo --version printed '$version'"; fail=1; }

# The install refreshed the prefix's MIME and icon caches, so the desktop offers
# the program for video, audio and pictures at once. The lookups see the prefix
# alone (an empty system data folder, a configuration of their own).
cache="$share/applications/mimeinfo.cache"
for t in video/mp4 video/webm video/x-matroska audio/mpeg audio/flac audio/ogg image/jpeg image/webp image/heif image/avif image/jxl; do
  grep -q "^$t=.*$id.desktop" "$cache" 2>/dev/null || { echo "mimeinfo.cache does not offer $id for $t"; fail=1; }
done
[ -s "$share/icons/hicolor/icon-theme.cache" ] || { echo "no hicolor icon cache in the prefix"; fail=1; }
lookup=$(mktemp -d)
trap 'rm -rf "$prefix" "$lookup"' EXIT
# The system's MIME database (GIO knows no type without it), none of its applications.
mkdir -p "$lookup/config" "$lookup/system"
ln -s /usr/share/mime "$lookup/system/mime"
# No desktop session: the lookups take the freedesktop.org way, not a desktop's own.
# The prefix's bin is on PATH, as ~/.local/bin is for a user (TryExec looks there).
user() {
  env -i PATH="$prefix/bin:$PATH" HOME="$lookup" XDG_DATA_HOME="$share" XDG_DATA_DIRS="$lookup/system" \
    XDG_CONFIG_HOME="$lookup/config" "$@" 2>&1 || true
}
for t in video/mp4 audio/mpeg image/jpeg; do
  offered=$(user gio mime "$t")
  grep -q "$id.desktop" <<<"$offered" || { echo "gio mime $t does not offer $id: $offered"; fail=1; }
  default=$(user xdg-mime query default "$t")
  [ "$default" = "$id.desktop" ] || { echo "xdg-mime query default $t gives '$default'"; fail=1; }
done
# A staged install (DESTDIR, as packaging does) leaves the caches to the package system.
DESTDIR="$lookup/stage" cmake --install "$build" --prefix /usr >/dev/null
[ ! -e "$lookup/stage/usr/share/applications/mimeinfo.cache" ] &&
  [ ! -e "$lookup/stage/usr/share/icons/hicolor/icon-theme.cache" ] ||
  { echo "a DESTDIR install wrote the caches"; fail=1; }
[ -s "$lookup/stage/usr/share/applications/$id.desktop" ] || { echo "the DESTDIR install is missing"; fail=1; }

[ $fail -eq 0 ] && echo "installed and valid: $id"
exit $fail
