#pragma once
// What a GIF's blocks say of its frames, walked without decoding a pixel: the
// logical screen every frame is drawn on (the canvas a decoder makes, whatever
// the first frame's size) and each frame's declared size. A bomb is a few
// bytes that declare a large screen, or frames far larger than their screen;
// the budgets count both before anything is decoded.

#include <QIODevice>
#include <QSize>
#include <optional>

namespace photo {

struct GifLayout {
    QSize screen;            // the logical screen
    int frames = 0;          // image descriptors
    qint64 largestFrame = 0; // pixels of the largest frame as declared
    QSize extent;            // the screen and every frame where it is placed, together
};

// The canvas a decoder draws the frames on: the logical screen, or where it
// has no size, the extent of the frames.
QSize gifCanvas(const GifLayout& layout);

// Reads from the device's current position (a GIF's first byte); nullopt when
// it is no GIF or its blocks end before its first frame. A stream cut after a
// frame gives the frames before the cut.
std::optional<GifLayout> readGifLayout(QIODevice& device);

// Bytes a decoder holds for the GIF at once: its canvas and the copy kept for
// a frame's disposal, 4 a pixel, and a frame of the largest declared size
// (whose rows the decoder works through, and which a frame larger than its
// screen may take).
qint64 gifDecodeBytes(const GifLayout& layout);

} // namespace photo
