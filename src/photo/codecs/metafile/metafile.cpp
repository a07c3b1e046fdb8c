/*
 * Recognises metafile data by its leading bytes, works out the picture frame in pixels and plays
 * the records onto a transparent image. decodeDevice runs the whole path: it peeks at the header,
 * refuses oversized input before reading it, derives the frame, asks the caller for a target size
 * and passes the data to render. An interrupted or unfinished drawing is discarded whole, never
 * returned in part.
 */
#include "photo/codecs/metafile/metafile.h"

#include "photo/codecs/metafile/player.h"

#include <QFile>
#include <cmath>

namespace photo::metafile {

namespace {
Bytes view(const QByteArray& data) {
    return Bytes(reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size()));
}

std::optional<Frame> frameOf(const QByteArray& data) {
    switch (detect(data)) {
    case Kind::Emf:
        return emfFrame(view(data));
    case Kind::Wmf:
        return wmfFrame(view(data));
    default:
        return std::nullopt;
    }
}
} // namespace

Kind detect(const QByteArray& head) {
    const Bytes b = view(head);
    if (b.u32(0) == 1 && b.u32(40) == 0x464D4520) return Kind::Emf;
    if (b.u32(0) == 0x9AC6CDD7) return Kind::Wmf;
    const uint16_t type = b.u16(0), words = b.u16(2), version = b.u16(4);
    if (b.has(0, 18) && (type == 1 || type == 2) && words == 9 &&
        (version == 0x100 || version == 0x300))
        return Kind::Wmf;
    return Kind::None;
}

QSize frameSize(const QByteArray& data) {
    const auto f = frameOf(data);
    if (!f) return {};
    double w = f->pixels.width(), h = f->pixels.height();
    if (!std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0) return {};
    // Taken once, before either side changes, so both shrink by the same ratio: 16384 x 4096
    // becomes 8192 x 2048.
    const double longer = std::max(w, h);
    if (longer > MaxSide) {
        w = w * MaxSide / longer;
        h = h * MaxSide / longer;
    }
    // A very thin frame can round down to 0, which would make the size empty; the lower bound
    // keeps it at 1 pixel.
    return QSize(std::clamp(int(std::lround(w)), 1, MaxSide),
                 std::clamp(int(std::lround(h)), 1, MaxSide));
}

QImage render(const QByteArray& data, QSize size, const std::atomic<bool>* stop) {
    const Kind kind = detect(data);
    if (kind == Kind::None || !frameOf(data) || size.isEmpty() || size.width() > MaxSide ||
        size.height() > MaxSide)
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    image.fill(Qt::transparent);
    const bool whole =
        kind == Kind::Emf ? playEmf(view(data), image, stop) : playWmf(view(data), image, stop);
    return whole ? image : QImage();
}

void stopAllDrawing() {
    allStopped = true;
}

std::optional<Decoded> decodeDevice(QIODevice& f, const std::function<QSize(QSize)>& target,
                                    bool sizeOnly, const std::atomic<bool>* stop) {
    // Peeking leaves the position alone for other decoders, and 64 bytes reach past the signature
    // at offset 40.
    if (detect(f.peek(64)) == Kind::None) return std::nullopt;
    Decoded none{QSize(0, 0), {}};
    if (f.size() > MaxFileBytes) return none;
    const QByteArray data = f.readAll();
    const QSize frame = frameSize(data);
    if (!frame.isValid()) return none;
    if (sizeOnly) return Decoded{frame, {}};
    QSize want = target ? target(frame) : frame;
    if (!want.isValid() || want.isEmpty()) want = frame;
    // Scaling 100000 x 1 to fit gives 8192 x 0, so expandedTo restores the lost side to 1.
    if (want.width() > MaxSide || want.height() > MaxSide)
        want = want.scaled(MaxSide, MaxSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    QImage image = render(data, want, stop);
    if (image.isNull()) return none;
    return Decoded{frame, image};
}

} // namespace photo::metafile
