#!/usr/bin/env bash
# Proves that the install list of scripts/deps.sh is complete: on a fresh Debian machine
# `apt-get install --no-install-recommends <list>` must bring every file the build and the
# tests use. Collected from the build directory:
#   - the CMake package config files the configure step used (*_DIR entries of CMakeCache.txt)
#     and the compiler and build tools it chose;
#   - every header the compiler read and every library on a link line (build.ninja);
#   - the pkg-config files of pkg_check_modules and the modules they require;
#   - the shared libraries the built kavelo and test binaries link (ldd);
#   - the Qt plugins the program loads (platforms xcb, wayland and offscreen, the OpenGL integration
#     of xcb, the image formats, the SVG icon engine) and what they link;
#   - the programs the test scripts run.
# Each file maps through `dpkg -S` to a package, which must lie in the Depends-closure of the
# list with recommends off. Fails naming the missing packages.
# Usage: check_deps.sh [BUILD_DIR] [INSTALL_SCRIPT]
set -euo pipefail
shopt -s extglob
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
script="${2:-$root/scripts/deps.sh}"
[ -f "$build/CMakeCache.txt" ] || { echo "check_deps: no $build/CMakeCache.txt (configure first)" >&2; exit 2; }

mapfile -t pkgs < <(bash "$script" --list)
[ ${#pkgs[@]} -gt 0 ] || { echo "check_deps: no package list from $script" >&2; exit 2; }

# The closure takes seconds; it depends only on the list and the package index, so it is
# kept per (sorted list, index state).
cache="$build/deps-check"
mkdir -p "$cache"
key=$( { printf '%s\n' "${pkgs[@]}" | sort -u
         stat -c '%n %Y %s' /var/lib/apt/lists/* /var/cache/apt/pkgcache.bin 2>/dev/null || true; } \
       | sha256sum | cut -c1-16)
closure="$cache/closure-$key"
if [ ! -s "$closure" ]; then
  apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
      --no-replaces --no-enhances "${pkgs[@]}" 2>/dev/null \
    | grep -vE '^ |^<' | sed 's/:[a-z0-9]*$//' | sort -u >"$closure.tmp"
  [ -s "$closure.tmp" ] || { echo "check_deps: apt-cache gave no closure" >&2; exit 2; }
  find "$cache" -name 'closure-*' ! -name "closure-$key.tmp" -delete
  mv "$closure.tmp" "$closure"
fi

used=()   # files that must come from packages
add() { local f; for f in "$@"; do [ -e "$f" ] && used+=("$f"); done; return 0; }

# The CMake package config file of each package configure found, and the tools it chose.
while IFS='=' read -r var dir; do
  name=${var%_DIR:PATH}
  lower=$(tr 'A-Z' 'a-z' <<<"$name")
  add "$dir/${name}Config.cmake" "$dir/${lower}-config.cmake"
done < <(grep -E '^[A-Za-z0-9_.+-]+_DIR:PATH=/' "$build/CMakeCache.txt")
while IFS= read -r f; do add "$f"; done < <(
  grep -E '^(CMAKE_CXX_COMPILER|CMAKE_MAKE_PROGRAM|CMAKE_AR|CMAKE_RANKLIB|CMAKE_LINKER|CCACHE_PROGRAM|PKG_CONFIG_EXECUTABLE):FILEPATH=/' \
    "$build/CMakeCache.txt" | cut -d= -f2-)

# Every header the compiler read (ninja's dependency log) and every library on a link line.
if [ -f "$build/build.ninja" ]; then
  while IFS= read -r f; do add "$f"; done < <(
    { ninja -C "$build" -t deps 2>/dev/null | awk '/^ +\// {print $1}'
      grep -oE '(^| )/[^ ]+\.(so|a)(\.[0-9.]+)?( |$)' "$build/build.ninja" | tr -d ' '; } | grep -vE "^($build|$root)/" | sort -u)
fi

# pkg-config modules: the arguments CMake stored for each pkg_check_modules call, then
# everything they require (pkg-config needs those .pc files to answer at all).
mods=$(grep -E '^__pkg_config_arguments_[A-Za-z0-9_]+:INTERNAL=' "$build/CMakeCache.txt" | cut -d= -f2- \
       | tr ';' '\n' | grep -vE '^(REQUIRED|QUIET|IMPORTED_TARGET|GLOBAL|NO_CMAKE_PATH|NO_CMAKE_ENVIRONMENT_PATH)?$' \
       | sed -E 's/[<>=].*//' | sort -u)
todo=($mods); seen=" "
while [ ${#todo[@]} -gt 0 ]; do
  m=${todo[0]}; todo=("${todo[@]:1}")
  case "$seen" in *" $m "*) continue ;; esac
  seen="$seen$m "
  d=$(pkg-config --variable=pcfiledir "$m" 2>/dev/null) || { echo "check_deps: pkg-config module $m is not installed" >&2; missing_files=1; continue; }
  add "$d/$m.pc"
  todo+=($(pkg-config --print-requires --print-requires-private "$m" 2>/dev/null | awk '{print $1}'))
done

# Qt plugins the program and the tests load.
plugdir=$(grep -E '^Qt6Core_DIR:PATH=' "$build/CMakeCache.txt" | cut -d= -f2- | sed -E 's#/cmake/Qt6Core$#/qt6/plugins#')
plugins=(platforms/libqxcb.so platforms/libqoffscreen.so xcbglintegrations/libqxcb-glx-integration.so
         imageformats/libqjpeg.so imageformats/libqgif.so imageformats/libqico.so
         imageformats/libqtiff.so imageformats/libqsvg.so iconengines/libqsvgicon.so
         platforms/libqwayland-generic.so wayland-shell-integration/libxdg-shell.so
         wayland-graphics-integration-client/libqt-plugin-wayland-egl.so)
for p in "${plugins[@]}"; do
  if [ -e "$plugdir/$p" ]; then add "$plugdir/$p"
  else echo "check_deps: Qt plugin $p is not installed in $plugdir" >&2; missing_files=1; fi
done

# Shared libraries of the binaries and plugins.
bins=()
for b in "$build/kavelo" "$build"/tests/test_*; do [ -x "$b" ] && [ -f "$b" ] && bins+=("$b"); done
for p in "${plugins[@]}"; do [ -e "$plugdir/$p" ] && bins+=("$plugdir/$p"); done
while IFS= read -r f; do add "$f"; done < <(
  for b in "${bins[@]}"; do ldd "$b" 2>/dev/null; done \
    | awk '/=> not found/ {print "NOTFOUND " $1; next} /=> \// {print $3; next} /^\t\// {print $1}' | sort -u \
    | while read -r a b; do
        if [ "$a" = NOTFOUND ]; then echo "check_deps: a binary links $b, which is not installed" >&2; else echo "$a"; fi
      done)

# Programs the test scripts and tests run.
# Looked up in the system's own folders: the Debian packages are what is proven here.
for t in ffmpeg Xvfb xdotool xdpyinfo import convert identify dbus-run-session dbus-send desktop-file-validate \
         appstreamcli groff weston weston-info weston-screenshooter weston-debug gio xdg-mime \
         update-desktop-database gtk-update-icon-cache dh lintian dpkg-deb dpkg-shlibdeps objdump mpv python3; do
  if p=$(PATH=/usr/sbin:/usr/bin:/sbin:/bin command -v "$t"); then add "$p"; else echo "check_deps: the tests run $t, which is not installed" >&2; missing_files=1; fi
done

# Map every file to its package in one dpkg call. A file may be known to dpkg under its
# resolved name or under the other side of the /usr merge, so all forms are asked.
declare -A forms=()
mapfile -t files < <(printf '%s\n' "${used[@]}" | sort -u)
mapfile -t real < <(readlink -f -- "${files[@]}")
queries=()
for i in "${!files[@]}"; do
  f=${files[$i]} r=${real[$i]}
  c="$f $r"
  for x in "$f" "$r"; do
    case "$x" in /usr/lib/*|/usr/bin/*|/usr/sbin/*) c="$c ${x#/usr}" ;; /lib/*|/bin/*|/sbin/*|/lib64/*) c="$c /usr$x" ;; esac
  done
  forms[$f]="$c"
  queries+=($c)
done
declare -A owner=()
while IFS= read -r line; do
  [[ "$line" =~ ^([^:][^ ]*(, [^ ]+)*):\ (/.*)$ ]] || continue
  o=${BASH_REMATCH[1]//, /,}
  owner[${BASH_REMATCH[3]}]=${o//:+([a-z0-9])/}
done < <(printf '%s\n' "${queries[@]}" | sort -u | xargs -r dpkg -S 2>/dev/null || true)
declare -A inclosure=()
while IFS= read -r p; do inclosure[$p]=1; done <"$closure"

declare -A need=()   # package -> one file that needs it
unowned=()
for f in "${files[@]}"; do
  o=""
  for x in ${forms[$f]}; do [ -n "${owner[$x]:-}" ] && { o=${owner[$x]}; break; }; done
  if [ -z "$o" ]; then
    case "$f" in "$build"/*|"$root"/*) ;; *) unowned+=("$f") ;; esac
    continue
  fi
  # A file shipped by several packages is fine when any of them is in the closure.
  ok=""
  for p in ${o//,/ }; do [ -n "${inclosure[$p]:-}" ] && { ok=1; break; }; done
  [ -n "$ok" ] || need[${o%%,*}]="$f"
done

status=0
if [ ${#unowned[@]} -gt 0 ]; then
  echo "check_deps: files that no Debian package installs (built or installed by hand?):"
  printf '  %s\n' "${unowned[@]}" | sort
  status=1
fi
if [ ${#need[@]} -gt 0 ]; then
  echo "check_deps: packages missing from the install list of $script:"
  for p in $(printf '%s\n' "${!need[@]}" | sort); do echo "  $p (for ${need[$p]})"; done
  echo "missing: $(printf '%s\n' "${!need[@]}" | sort | tr '\n' ' ')"
  status=1
fi
[ "${missing_files:-0}" = 0 ] || status=1
[ $status -eq 0 ] && echo "check_deps: the ${#pkgs[@]} packages of the install list bring all ${#files[@]} files used"
exit $status
