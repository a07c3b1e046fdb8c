// The JPEG turns on arbitrary bytes: the lossless turn and the re-encoded one
// the viewer, the preview and the turn commands make, the picture decoded
// upright, the DC decoder's eighth set upright by its EXIF orientation, and
// the compress tool's re-coding of the scan. A turned picture is the source's
// upright size, turned; its orientation is 1.
#include "photo/codecs/jpeg_dc.h"
#include "photo/codecs/jpeg_fast.h"
#include "photo/codecs/jpeg_optimize.h"

#include <QImage>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray in(reinterpret_cast<const char*>(data), qsizetype(size));
    const QSize upright = photo::jpeg::uprightSize(in);
    // The program weighs a turn from the header first (turnFits); the fuzzer
    // keeps to small pictures, being after the parsing.
    if (!upright.isValid() || qint64(upright.width()) * upright.height() > 4'000'000) return 0;
    for (const bool left : {false, true}) {
        QByteArray out;
        const bool lossless = photo::jpeg::turnLossless(in, left, &out);
        if (!lossless && !photo::jpeg::turnReencoded(in, left, &out)) continue;
        if (photo::jpeg::exifOrientation(out) != 1) __builtin_trap();
        const QSize turned = photo::jpeg::uprightSize(out);
        if (lossless && turned != upright.transposed()) __builtin_trap();
    }
    // The decoder turns upright itself; the eighth of the DC decoder is set upright after.
    const QImage img = photo::jpeg::decode(in);
    if (!img.isNull() && img.size() != upright) __builtin_trap();
    const QImage eighth =
        photo::jpeg::upright(photo::jpeg::decodeEighth(in), photo::jpeg::exifOrientation(in));
    if (!eighth.isNull() && eighth.width() > (upright.width() + 7) / 8 + 1 &&
        eighth.height() > (upright.height() + 7) / 8 + 1)
        __builtin_trap();
    QByteArray shorter;
    (void)photo::jpeg::optimizeCoding(in, &shorter);
    return 0;
}
