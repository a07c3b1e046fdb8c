#pragma once
// GIF encoding with giflib; each frame gets its own palette of at most 256
// colours from libimagequant, with dithering. Pixels at least half
// transparent become the one transparent colour. Safe on worker threads.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace photo {

struct GifFrame {
    QImage image;    // full-size frame
    int delayMs = 0; // how long it shows
};

// No loop extension: the animation plays once.
constexpr int GifPlaysOnce = -1;

// Encodes frames of one size into a GIF; loopCount 0 loops forever, n > 0
// repeats n times, GifPlaysOnce writes no loop extension.
bool writeGif(const QList<GifFrame>& frames, int loopCount, QByteArray* out);

// Every frame of a GIF file with its delay, and its loop count in the terms of
// writeGif. False when the file is not a GIF, a frame cannot be decoded, or
// its frames decoded whole would take more than maxBytes (weighed from its
// blocks before any is decoded).
bool readGifFrames(const QString& path, QList<GifFrame>* frames, int* loopCount,
                   qint64 maxBytes = qint64(1) << 30);

} // namespace photo
