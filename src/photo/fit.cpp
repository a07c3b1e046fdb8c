#include "photo/fit.h"

#include <cfenv>
#include <cmath>

namespace photo {

int roundEven(double v) {
    // std::nearbyint follows the rounding mode, which is to-nearest-even unless changed.
    const int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(old);
    return int(r);
}

QRect fitPicture(int pw, int ph, int cw, int ch) {
    if (pw <= 0 || ph <= 0 || ch <= 0) return {};
    const double aspect = double(pw) / ph;
    if (double(cw) / ch >= aspect) {
        const int w = roundEven(ch * aspect);
        return QRect((cw - w) / 2, 0, w, ch);
    }
    const int h = roundEven(cw / aspect);
    return QRect(0, (ch - h) / 2, cw, h);
}

QRect thumbnailRect(int w, int h, int x, int y) {
    if (w <= 0 || h <= 0) return {};
    if (w == h) return QRect(x + 2, y + 2, ThumbSize, ThumbSize);
    if (w > h) {
        const int th = roundEven(ThumbSize / (double(w) / h));
        return QRect(x + 2, y + (FrameSize - th) / 2, ThumbSize, th);
    }
    const int tw = roundEven(ThumbSize / (double(h) / w));
    return QRect(x + (FrameSize - tw) / 2, y + 2, tw, ThumbSize);
}

GridLayout gridLayout(int areaWidth, int n, int portionSize) {
    GridLayout g;
    g.columns = (areaWidth - 2 * GridOrigin) / CellPitch;
    if (g.columns < 1) g.columns = 1; // a window narrower than one cell still shows one column
    g.rowsPerPortion = portionSize / g.columns;
    g.portionCount = g.rowsPerPortion * g.columns;
    if (n > g.columns) {
        g.rows = n / g.columns;
        g.remainder = n % g.columns;
        if (g.remainder != 0) ++g.rows;
        g.gridColumns = g.columns;
    } else {
        g.rows = 1;
        g.remainder = 0;
        g.gridColumns = n;
    }
    return g;
}

int pickCell(int x, int visibleY, int scroll, int columns, int max) {
    // The surface's origin sits at screen point (6, 32) when the window covers
    // the screen from its top-left corner; the rule is kept in those terms.
    const int X = x + 6, Y = visibleY + 32;
    if (X - 26 > columns * CellPitch || X - 6 < 21 || Y - 32 < 21) return -1;
    const int col = (X + 194) / CellPitch;
    const int row = (Y + 168 + scroll) / CellPitch;
    const int rel = (row - 1) * columns + col - 1;
    return rel > max ? -1 : rel;
}

} // namespace photo
