// A picture file's camera notes: the containers searched for an EXIF block
// (JPEG, PNG, WebP, JPEG XL, TIFF), libheif's boxes of HEIF and AVIF, and the
// TIFF-structured block itself.
#include "photo/codecs/exif.h"
#include "photo/codecs/picture_formats.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (4 << 20)) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)photo::exif::parse(bytes);
    (void)photo::exif::parse(photo::exif::find(bytes));
    if (photo::formats::sniff(bytes.left(64)) == photo::formats::Heif ||
        photo::formats::sniff(bytes.left(64)) == photo::formats::Avif)
        (void)photo::exif::parse(photo::formats::heifFacts(bytes).exif);
    return 0;
}
