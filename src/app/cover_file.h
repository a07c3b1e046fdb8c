#pragma once
// The cover file holds the path of the chosen cover picture as raw UTF-16LE
// code units: no length before them, no terminator after them.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace cover {

// The longest path the cover command stores, in code units.
constexpr int MaxPathUnits = 2000;

// The path in a cover file's bytes: at most the first MaxPathUnits code
// units; an odd last byte is ignored.
QString decodePath(const QByteArray& bytes);
// The bytes of a cover file for path (which must be at most MaxPathUnits long).
QByteArray encodePath(const QString& path);

// Decodes a picture by the format its extension names (JPEG, bitmap, icon).
// A null image when the extension names no format that can be read here
// (metafiles included) or the file does not decode as that format.
QImage readPicture(const QString& path);

// The cover dialog's filter.
QString dialogFilter();

} // namespace cover
