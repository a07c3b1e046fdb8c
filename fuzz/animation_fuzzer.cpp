// GIF and WebP pictures through the program's own readers, as the viewer, the
// tools and the turns meet them: the header (size, frames, declared frame
// sizes), every frame of a GIF read whole within a budget, the animation's
// first frame, and a still decode. Each works on a file, as the program does.
#include "photo/codecs/gif_writer.h"
#include "photo/codecs/imaging.h"
#include "photo/viewer/animation.h"

#include <QCoreApplication>
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {
const QString& scratch() {
    static const QString path = QStringLiteral("/tmp/kavelo-animation-%1").arg(::getpid());
    return path;
}
constexpr qint64 Budget = qint64(64) << 20;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv); // the animation's timer wants one
    photo::initImaging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        QFile f(scratch());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const photo::PictureHeader h = photo::readPictureHeader(scratch());
    if (h.frames < 1) __builtin_trap();
    QList<photo::GifFrame> frames;
    int loops = 0;
    if (photo::readGifFrames(scratch(), &frames, &loops, Budget)) {
        // Frames are held whole within the budget the header was weighed by.
        qint64 held = 0;
        for (const photo::GifFrame& f : frames)
            held += qint64(f.image.width()) * f.image.height() * 4;
        if (held > Budget + qint64(h.frames) * 4) __builtin_trap();
    }
    (void)photo::Animation::open(scratch(), photo::fitInto(QSize(64, 64)), Budget);
    const photo::Decoded d =
        photo::decodePicture(scratch(), photo::fitInto(QSize(64, 64)), {Budget, nullptr, {}});
    if (!d.image.isNull() && (d.image.width() > 64 || d.image.height() > 64)) __builtin_trap();
    return 0;
}
