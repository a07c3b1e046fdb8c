#pragma once
// Windows metafiles (WMF, placeable or not) and enhanced metafiles (EMF), read
// by a checked reader of our own and drawn with QPainter. The file is outside
// input: every size and count is checked against the bytes present, object
// tables and the saved-state stack are bounded, and so are the number of
// records and the picture size. A damaged file draws what was readable before
// the damage, or nothing at all.

#include "photo/codecs/imaging.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QSize>
#include <atomic>
#include <functional>
#include <optional>

namespace photo::metafile {

enum class Kind { None, Wmf, Emf };

// The longer side of a drawn metafile, in pixels.
constexpr int MaxSide = 8192;
// Files larger than this are not read at all.
constexpr qint64 MaxFileBytes = 256ll * 1024 * 1024;

// Recognises a metafile by its first bytes (at least 44 wanted): the EMF
// signature " EMF" at offset 40, the placeable key 0x9AC6CDD7, or a plain WMF
// header (type 1 or 2, header size 9 words, version 0x100 or 0x300).
Kind detect(const QByteArray& head);

// The picture frame in pixels at 96 dpi, the longer side capped at MaxSide;
// an invalid size when the data is no readable metafile.
QSize frameSize(const QByteArray& data);

// Draws the metafile scaled into an image of `size` (transparent background,
// premultiplied ARGB). Null when the data is no readable metafile, the size
// is empty or larger than MaxSide on a side, the drawing would cost more than
// a picture's drawing may, or `stop` was set while it was drawn.
QImage render(const QByteArray& data, QSize size, const std::atomic<bool>* stop = nullptr);

// The imaging layer's hook, on a file it has opened (and checked to be a
// regular file): nothing when the file is no metafile (by content; the file's
// position is left where it was), else its size (0 x 0 when unreadable or
// refused) and, unless sizeOnly, its picture drawn at target(size), larger or
// smaller than the frame, or at its frame size without a target.
std::optional<Decoded> decodeDevice(QIODevice& file, const std::function<QSize(QSize)>& target,
                                    bool sizeOnly = false, const std::atomic<bool>* stop = nullptr);

// The program quits: every drawing still running ends at its next operation,
// and none starts any more.
void stopAllDrawing();

} // namespace photo::metafile
