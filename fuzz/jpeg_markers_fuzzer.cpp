// The JPEG marker walk of the photo tools (EXIF orientation, the markers kept
// across a re-encode) and of the thumbnails (the ICC profile) on arbitrary bytes.
#include "photo/codecs/jpeg_fast.h"

#include <cstddef>
#include <cstdint>

namespace {

int u8(const QByteArray& d, qsizetype i) {
    return static_cast<unsigned char>(d[i]);
}

// The APP2 profile chunks before the scan, walked here on their own: the
// total of their parts and the part numbered 1.
struct Chunks {
    qsizetype total = 0;
    QByteArray first;
};
Chunks iccChunks(const QByteArray& d) {
    Chunks c;
    qsizetype pos = 2;
    while (pos + 4 <= d.size() && u8(d, pos) == 0xFF) {
        const int m = u8(d, pos + 1);
        if (m == 0xFF) {
            ++pos;
            continue;
        }
        if (m == 0xD8 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {
            pos += 2;
            continue;
        }
        if (m == 0xDA || m == 0xD9) break;
        const qsizetype len = (u8(d, pos + 2) << 8) | u8(d, pos + 3);
        if (len < 2 || pos + 2 + len > d.size()) break;
        if (m == 0xE2 && len >= 16 && d.mid(pos + 4, 12) == QByteArray("ICC_PROFILE\0", 12)) {
            c.total += len - 16;
            if (u8(d, pos + 16) == 1) c.first = d.mid(pos + 18, len - 16);
        }
        pos += 2 + len;
    }
    return c;
}

QByteArray oneChunkStream(const QByteArray& icc) {
    const qsizetype len = 2 + 14 + icc.size();
    QByteArray s("\xFF\xD8\xFF\xE2", 4);
    s += char(len >> 8);
    s += char(len & 0xFF);
    s += QByteArray("ICC_PROFILE\0\x01\x01", 14) + icc;
    return s + QByteArray("\xFF\xDA\x00\x02", 4);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray in(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)photo::jpeg::exifOrientation(in);
    QByteArray patched = in;
    if (photo::jpeg::setExifOrientation(&patched, 1) && photo::jpeg::exifOrientation(patched) != 1)
        __builtin_trap();
    const QByteArray kept = photo::jpeg::keptMarkers(in);
    (void)photo::jpeg::withMarkers(in, kept);
    (void)photo::jpeg::uprightSize(in);

    // A profile is every chunk's part, the one numbered 1 first, or nothing;
    // the same each time, and read back from a stream of one chunk.
    const QByteArray icc = photo::jpeg::iccProfile(in);
    if (!icc.isEmpty()) {
        const Chunks c = iccChunks(in);
        if (icc.size() != c.total || !icc.startsWith(c.first) ||
            icc.size() > photo::jpeg::MaxIccProfile)
            __builtin_trap();
        if (icc.size() <= 65519 && photo::jpeg::iccProfile(oneChunkStream(icc)) != icc)
            __builtin_trap();
    }
    if (photo::jpeg::iccProfile(in) != icc) __builtin_trap();
    return 0;
}
