// The JPEG marker walk of the photo tools (EXIF orientation, the markers kept
// across a re-encode) on arbitrary bytes.
#include "photo/codecs/jpeg_fast.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray in(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)photo::jpeg::exifOrientation(in);
    QByteArray patched = in;
    if (photo::jpeg::setExifOrientation(&patched, 1) && photo::jpeg::exifOrientation(patched) != 1)
        __builtin_trap();
    const QByteArray kept = photo::jpeg::keptMarkers(in);
    (void)photo::jpeg::withMarkers(in, kept);
    (void)photo::jpeg::uprightSize(in);
    return 0;
}
