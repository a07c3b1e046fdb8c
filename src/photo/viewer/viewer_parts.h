#pragma once
// What the viewer window's files share among themselves: its colours, the
// strip's height and the texts more than one of them shows. Not for use
// outside src/photo/viewer/.

#include "photo/colors.h"

#include <QColor>
#include <QCoreApplication>
#include <QString>

namespace viewer_parts {

inline const QColor PictureColor = photo::tcolor(4470530);
inline const QColor ButtonColor = photo::tcolor(15790080);
inline const QColor HighlightColor = photo::tcolor(10069784);
// The bottom strip of labels and buttons under the picture area.
constexpr int StripHeight = 44;

inline QString MissingText() {
    return QCoreApplication::translate("TForm7g",
                                       "                     THERE IS NO FILE. THE FILE IS MISSED");
}

} // namespace viewer_parts
