#!/usr/bin/env bash
# Seeds of the picture formats' harness, made by Debian's encoders: small
# HEIF, AVIF and JPEG XL files, each behind the byte that picks its format
# (fuzz/picture_formats_fuzzer.cpp), the HEIF and AVIF ones bare for the box
# reader's harness, and their ICC profiles for the colour one.
set -euo pipefail
out="${1:?seed folder}"
mkdir -p "$out/picture_formats" "$out/iso_boxes" "$out/colour_profile" "$out/exif"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
command -v convert >/dev/null || { echo "picture seeds: no ImageMagick, skipped"; exit 0; }
convert -size 24x16 gradient:red-blue "$tmp/a.png"
# Each HEIF and AVIF also bare, for the box reader's harness.
seed() {
  printf "$1" | cat - "$2" > "$out/picture_formats/$3"
  case "$3" in heic | avif*) cp "$2" "$out/iso_boxes/$3" ;; esac
}
if command -v heif-enc >/dev/null && heif-enc -q 50 -o "$tmp/a.heic" "$tmp/a.png" >/dev/null; then
  seed '\001' "$tmp/a.heic" heic
  seed '\000' "$tmp/a.heic" heic-by-content
  cp "$tmp/a.heic" "$out/exif/heic"
  heif-enc -q 50 -o "$tmp/e.heic" fuzz/seeds/jpeg_markers/exif_be_orientation6.jpg >/dev/null &&
    cp "$tmp/e.heic" "$out/exif/heic-with-exif"
fi
if command -v avifenc >/dev/null && avifenc -s 10 "$tmp/a.png" "$tmp/a.avif" >/dev/null; then
  seed '\002' "$tmp/a.avif" avif
  avifenc -s 10 --irot 1 --imir 0 "$tmp/a.png" "$tmp/b.avif" >/dev/null && seed '\002' "$tmp/b.avif" avif-turned
fi
if command -v cjxl >/dev/null && cjxl -d 1 "$tmp/a.png" "$tmp/a.jxl" >/dev/null 2>&1; then
  seed '\003' "$tmp/a.jxl" jxl
fi
for icc in /usr/share/color/icc/*/*.icc /usr/share/color/icc/*.icc; do
  [ -f "$icc" ] && cp "$icc" "$out/colour_profile/" || true
done
exit 0
