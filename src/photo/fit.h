#pragma once
// The arithmetic of the viewer and the preview: fitting a picture into the
// window, thumbnail rectangles, the preview grid and the pick.

#include <QRect>

namespace photo {

// Nearest integer, halves to the even neighbour.
int roundEven(double v);

// Where a picture of pw x ph lands in a client area of cw x ch, proportions
// kept and centred on the free axis. Invalid (empty) when the picture has no size.
QRect fitPicture(int pw, int ph, int cw, int ch);

// Thumbnail rectangle of a w x h picture in the frame whose corner is (x, y).
QRect thumbnailRect(int w, int h, int x, int y);

// Preview grid geometry.
constexpr int CellPitch = 220;
constexpr int GridOrigin = 20;
constexpr int FrameSize = 210;
constexpr int ThumbSize = 206;

struct GridLayout {
    int columns = 0; // columns that fit the width
    int rowsPerPortion = 0;
    int portionCount = 0;                         // thumbnails of a full portion
    int rows = 0, gridColumns = 0, remainder = 0; // layout of n cells
};
// Layout of n cells in a scroll area areaWidth wide, portions of portionSize.
GridLayout gridLayout(int areaWidth, int n, int portionSize);

// The cell under a point of the drawing surface, as an offset from the first
// cell of the portion, or -1. x: from the surface's left edge; visibleY: from
// the top of the visible part; scroll: the vertical scroll position; max: the
// largest offset that holds a thumbnail.
int pickCell(int x, int visibleY, int scroll, int columns, int max);

} // namespace photo
