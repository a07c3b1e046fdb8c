#pragma once
// Window colours given as numbers whose bytes from low to high are red, green, blue.
#include <QColor>

namespace photo {
inline QColor tcolor(unsigned v) {
    return QColor::fromRgb(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}
} // namespace photo
