// The JPEG roads of the photo tools on arbitrary bytes: the banded re-encode
// and the banded scale must never fault, and wherever both the banded and the
// whole-picture road make a picture, they make the same bytes.
#include "photo/codecs/jpeg_fast.h"
#include "photo/codecs/jpeg_stream.h"

#include <QFile>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace {
// One scratch file per fuzzing process: the streamer reads from a path.
const QString& scratch() {
    static const QString path = QStringLiteral("/tmp/kavelo-jpeg-roads-%1.jpg").arg(::getpid());
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray in(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile f(scratch());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(in);
    }
    {
        photo::jpeg::StreamedFile file(scratch());
        const QSize size = file.uprightSize();
        // Keep each run small: the fuzzer is after the parsing, not big pictures.
        if (size.isValid() && qint64(size.width()) * size.height() > 4'000'000) return 0;
        QByteArray banded, whole;
        if (file.recompressCost(70) > 0 &&
            file.recompress(70, &banded) == photo::jpeg::Streamed::Done &&
            photo::jpeg::recompress(in, 70, &whole) && banded != whole)
            __builtin_trap();
    }
    {
        photo::jpeg::StreamedFile file(scratch());
        const QSize size = file.uprightSize();
        if (!size.isValid()) return 0;
        const QSize want((size.width() + 1) / 2, (size.height() + 1) / 2);
        QByteArray banded, whole;
        if (file.scaleCost(want) > 0 &&
            file.scaleToJpeg(want, &banded) == photo::jpeg::Streamed::Done) {
            const QImage img = photo::jpeg::decode(in, want);
            if (!img.isNull() && photo::jpeg::encode(img, -1, &whole) && banded != whole)
                __builtin_trap();
        }
    }
    return 0;
}
