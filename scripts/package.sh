#!/usr/bin/env bash
# Builds kavelo_<version>_<arch>.deb with Debian's own tools (debhelper) from a
# Release build in ./build-release, which stays between runs so that Ninja and
# ccache rebuild only what changed. The package lands in the folder given
# (default: the top of the source tree).
# Usage: scripts/package.sh [OUTPUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-.}")
mkdir -p "$out"
bash scripts/deps.sh

# The package's version is the program's: the changelog must follow CMakeLists.txt.
version=$(dpkg-parsechangelog -S Version)
project=$(sed -n 's/^project(Kavelo VERSION \([^ )]*\).*/\1/p' CMakeLists.txt)
[ "$version" = "$project" ] || {
  echo "debian/changelog is at $version, CMakeLists.txt at $project" >&2
  exit 1
}
dpkg-checkbuilddeps
export KAVELO_DEB_DIR="$out"
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=$(nproc)}"
debian/rules clean
debian/rules build
debian/rules binary
echo "$out/kavelo_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb"
