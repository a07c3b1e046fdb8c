#pragma once
// The arithmetic of the viewer's zoom and pan: where a picture shown at a
// scale lands in the picture area, zoom steps around a point, panning, and the
// resolution a zoomed view is decoded at. Plain functions on plain values.

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

namespace photo::zoom {

// How the picture is shown: fitted (as without zoom), or at a scale of
// window pixels per picture pixel with its top-left corner at `corner` in the
// picture area.
struct View {
    bool fitted = true;
    double scale = 0;
    QPointF corner;
    bool operator==(const View&) const = default;
};

// One zoom step multiplies or divides the scale by this.
constexpr double StepFactor = 1.25;
// The largest scale: a picture pixel as 32 window pixels.
constexpr double MaxScale = 32;

// The scale at which a picture of size `picture` fits `area` (proportions kept).
double fitScale(QSize picture, QSize area);

// The view at a scale with the picture point under `anchor` (area coordinates)
// kept under it; the scale is held between the fitted one and MaxScale, and a
// scale at or below the fitted one gives the fitted view.
View zoomTo(const View& v, double scale, QPointF anchor, QSize picture, QSize area);
// One step in (steps > 0) or out (steps < 0) around the anchor.
View zoomBy(const View& v, int steps, QPointF anchor, QSize picture, QSize area);
// 1:1 (one picture pixel a window pixel, centred on the area's middle), or back
// to fitted when the view is at 1:1 already.
View toggleActual(const View& v, QSize picture, QSize area);
// The view moved by `delta` window pixels, held so that no side of a picture
// larger than the area leaves a gap, and a side smaller than it stays centred.
View panBy(const View& v, QPointF delta, QSize picture, QSize area);
// The same hold applied to a view as it is (after a resize).
View held(const View& v, QSize picture, QSize area);

// The current scale: the fitted one for a fitted view.
double scaleOf(const View& v, QSize picture, QSize area);

// What the area shows of a zoomed view: `target`, the part of the area the
// picture covers, and `source`, the part of the picture (in its own pixels)
// drawn there. Empty when nothing of it is in the area.
struct Placement {
    QRect target;
    QRectF source;
};
Placement place(const View& v, QSize picture, QSize area);

// The size a zoomed view is decoded at: the picture scaled by the first of
// 1/8, 1/4, 1/2 and 1 that gives at least `pixelsPerPicturePixel` (device
// pixels shown per picture pixel), so that zooming in decodes anew a few times
// at most and never beyond the picture's own size.
QSize decodeSize(QSize picture, double pixelsPerPicturePixel);

} // namespace photo::zoom
