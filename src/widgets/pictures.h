#pragma once
// The program's own pictures, drawn into PNG resources at build time.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace pictures {

// A PNG resource, read as PNG only: otherwise Qt loads every image plugin
// (and their libraries) to find a reader, a good part of the start-up.
QPixmap load(const QString& path);
// The picture at path and, for HiDPI screens, its "@2x" twin beside it.
QIcon icon(const QString& path);
// The built-in cover for a screen of this pixel density, sharp on a HiDPI
// screen (the 2x drawing, scaled down by the painter for densities between).
QPixmap cover(qreal devicePixelRatio);
// The program's own icon (window and task bar).
QIcon programIcon();

} // namespace pictures
