#!/usr/bin/env bash
# Checks the Debian package scripts/package.sh built: lintian finds no error
# (its warnings are listed), everything lies under /usr, no maintainer script
# refreshes caches by hand (dpkg's triggers do), the control fields, copyright
# and changelog are there, Depends names a package for every library the
# program loads, and the program unpacked from it answers --version.
# Usage: package_check.sh DEB
set -euo pipefail
deb=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
field() { dpkg-deb -f "$deb" "$1"; }

echo "lintian:"
lintian --fail-on error --tag-display-limit 0 "$deb" | sed 's/^/  /' || { echo "lintian reports errors"; fail=1; }

[ "$(field Section)" = video ] || { echo "Section is '$(field Section)'"; fail=1; }
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || { echo "Maintainer is '$(field Maintainer)'"; fail=1; }
outside=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -vE '^\./(usr/.*)?$' || true)
[ -z "$outside" ] || { echo "files outside /usr: $outside"; fail=1; }
dpkg-deb -e "$deb" "$work/control"
for s in preinst postinst prerm postrm; do
  [ ! -e "$work/control/$s" ] || { echo "the package has a $s script"; fail=1; }
done

dpkg-deb -x "$deb" "$work/root"
doc="$work/root/usr/share/doc/kavelo"
head -1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  { echo "copyright is not in the machine-readable format"; fail=1; }
grep -q '^License: GPL-3.0-or-later' "$doc/copyright" || { echo "copyright names no GPL-3.0-or-later"; fail=1; }
[[ "$(zcat "$doc/changelog.gz")" == "kavelo ($(field Version))"* ]] ||
  { echo "changelog.gz does not start with this version"; fail=1; }
for f in usr/bin/kavelo usr/share/applications/org.kavelo.Kavelo.desktop \
         usr/share/icons/hicolor/scalable/apps/org.kavelo.Kavelo.svg usr/share/man/man1/kavelo.1.gz; do
  [ -s "$work/root/$f" ] || { echo "the package has no $f"; fail=1; }
done

# Depends: the package of every library the program links directly, of libmpv
# (opened at run time), and for every other library ldd shows (what the linked
# ones load in turn) a package that the Depends bring along.
depends=$(field Depends)
mapfile -t named < <(tr ',|' '\n\n' <<<"$depends" | sed -E 's/\(.*\)//; s/:any//; s/^ +| +$//g' | grep -v '^$' | sort -u)
closure=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
            --no-replaces --no-enhances "${named[@]}" 2>/dev/null | grep -vE '^ |^<' | sed 's/:[a-z0-9]*$//' | sort -u)
# dpkg knows a library under one side of the /usr merge: every form is asked.
# (No reader here stops early: with pipefail a writer cut off would fail the script.)
owner() {
  local r f p
  r=$(readlink -f "$1")
  for f in "$1" "$r" "${1#/usr}" "${r#/usr}" "/usr${1#/usr}" "/usr${r#/usr}"; do
    p=$(dpkg -S "$f" 2>/dev/null | sed -n '1s/:.*//p' || true)
    [ -n "$p" ] && { echo "$p"; return 0; }
  done
  return 0
}
bin="$work/root/usr/bin/kavelo"
ldd_out=$(ldd "$bin")
if grep -q 'not found' <<<"$ldd_out"; then echo "kavelo links libraries that are missing: $ldd_out"; fail=1; fi
mpv=$(ldconfig -p | awk '$1 ~ /^libmpv\.so\.[0-9]+$/ && !found {print $NF; found = 1}')
direct=$(objdump -p "$bin" | awk '$1 == "NEEDED" {print $2}')
checked=0
while read -r lib path; do
  [ -n "$path" ] || continue
  pkg=$(owner "$path")
  [ -n "$pkg" ] || { echo "no package owns $path"; fail=1; continue; }
  checked=$((checked + 1))
  if grep -qx "$lib" <<<"$direct" || [ "$path" = "$mpv" ]; then
    printf '%s\n' "${named[@]}" | grep -qx "$pkg" || { echo "Depends does not name $pkg (for $lib)"; fail=1; }
  else
    grep -qx "$pkg" <<<"$closure" || { echo "Depends brings no $pkg (for $lib)"; fail=1; }
  fi
done < <(awk '/=> \// {print $1, $3}' <<<"$ldd_out"; [ -n "$mpv" ] && echo "${mpv##*/} $mpv")
[ -n "$mpv" ] || { echo "libmpv is not installed here"; fail=1; }
echo "Depends: $depends"
echo "($checked libraries checked against it)"

version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --version) || fail=1
[ "$version" = "Kavelo $(field Version)" ] || { echo "the packaged kavelo --version printed '$version'"; fail=1; }
[ $fail -eq 0 ] && echo "package checked: ${deb##*/}"
exit $fail
