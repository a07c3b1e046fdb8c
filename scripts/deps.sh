#!/usr/bin/env bash
# Installs the Debian packages Kavelo needs to build, run and test, when missing.
# With --list it prints the list (scripts/check_deps.sh proves it complete).
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config ccache
      qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-image-formats-plugins libqt6svg6 qt6-svg-dev libgl-dev
      qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
      libmpv-dev libavformat-dev libssl-dev libx11-dev libxss-dev
      libgif-dev libimagequant-dev libturbojpeg0-dev libjpeg62-turbo-dev zlib1g-dev
      libheif-dev libavif-dev libjxl-dev libraw-dev liblcms2-dev
      libheif-examples libavif-bin libjxl-tools liblcms2-utils libvips-tools
      googletest libgtest-dev ffmpeg xvfb xdotool x11-utils imagemagick
      desktop-file-utils appstream groff-base dbus-daemon openbox locales playerctl
      clang libclang-rt-14-dev weston qt6-wayland at-spi2-core python3-pyatspi
      gtk-update-icon-cache libglib2.0-bin libjpeg-turbo-progs xdg-utils shared-mime-info debhelper lintian dpkg-dev mpv python3)
missing=()
[ "${1:-}" = --list ] && { printf '%s\n' "${pkgs[@]}"; exit 0; }
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
