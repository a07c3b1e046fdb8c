#include "photo/codecs/gif_layout.h"

#include <QByteArray>

namespace photo {

namespace {
int le16(const uchar* p) {
    return p[0] | (p[1] << 8);
}

// Skips a chain of data sub-blocks (each a length byte, 0 ends it).
bool skipSubBlocks(QIODevice& d) {
    for (;;) {
        char n = 0;
        if (!d.getChar(&n)) return false;
        if (n == 0) return true;
        if (d.skip(uchar(n)) != uchar(n)) return false;
    }
}
} // namespace

std::optional<GifLayout> readGifLayout(QIODevice& d) {
    const QByteArray head = d.read(13);
    if (head.size() < 13 || !head.startsWith("GIF8")) return std::nullopt;
    const auto* h = reinterpret_cast<const uchar*>(head.constData());
    GifLayout g;
    g.screen = QSize(le16(h + 6), le16(h + 8));
    g.extent = g.screen;
    if (h[10] & 0x80) { // the global colour table
        const qint64 bytes = 3 * (qint64(2) << (h[10] & 7));
        if (d.skip(bytes) != bytes) return std::nullopt;
    }
    for (;;) {
        char block = 0;
        if (!d.getChar(&block)) break;
        if (block == 0x3B) break; // the trailer
        if (block == 0x21) {      // an extension: its label, then sub-blocks
            char label = 0;
            if (!d.getChar(&label) || !skipSubBlocks(d)) break;
        } else if (block == 0x2C) { // an image descriptor
            const QByteArray desc = d.read(9);
            if (desc.size() < 9) break;
            const auto* p = reinterpret_cast<const uchar*>(desc.constData());
            ++g.frames;
            g.largestFrame = std::max(g.largestFrame, qint64(le16(p + 4)) * le16(p + 6));
            g.extent = g.extent.expandedTo(QSize(le16(p) + le16(p + 4), le16(p + 2) + le16(p + 6)));
            if (p[8] & 0x80) { // a local colour table
                const qint64 bytes = 3 * (qint64(2) << (p[8] & 7));
                if (d.skip(bytes) != bytes) break;
            }
            char codeSize = 0;
            if (!d.getChar(&codeSize) || !skipSubBlocks(d)) break;
        } else {
            break; // not a block a GIF has: decoders stop here too
        }
    }
    if (g.frames == 0) return std::nullopt;
    return g;
}

QSize gifCanvas(const GifLayout& g) {
    return g.screen.isEmpty() ? g.extent : g.screen;
}

qint64 gifDecodeBytes(const GifLayout& g) {
    const QSize canvas = gifCanvas(g);
    const qint64 screen = qint64(canvas.width()) * canvas.height();
    return 4 * (2 * screen + g.largestFrame);
}

} // namespace photo
