#pragma once
// The cover file holds the path of the chosen cover picture as raw UTF-16LE
// code units: no length before them, no terminator after them.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace cover {

// The longest path the cover command stores, in code units.
constexpr int MaxPathUnits = 2000;

// The path in a cover file's bytes: at most the first MaxPathUnits code
// units; an odd last byte is ignored.
QString decodePath(const QByteArray& bytes);
// The bytes of a cover file for path (which must be at most MaxPathUnits long).
QByteArray encodePath(const QString& path);

// The decoder format an extension names (JPEG, bitmap, icon); empty for any
// other extension (metafiles included).
QByteArray pictureFormat(const QString& path);
// The largest size a cover is decoded at: the screen in device pixels.
QSize decodeBound();
// Decodes a picture by the format its extension names, at most decodeBound()
// (proportions kept) and within the thumbnails' memory budget. A null image
// when the extension names no format that can be read here, the file is not a
// regular file, it does not decode as that format or it is too large.
QImage readPicture(const QString& path);

// The cover dialog's filter.
QString dialogFilter();

} // namespace cover
