#include "photo/viewer/zoom.h"

#include <algorithm>
#include <cmath>

namespace photo::zoom {

namespace {
// One axis: a picture as long as `shown` or shorter than the area is centred;
// a longer one keeps both of its ends at or beyond the area's.
double holdAxis(double corner, double shown, double area) {
    if (shown <= area) return (area - shown) / 2;
    return std::clamp(corner, area - shown, 0.0);
}
} // namespace

double fitScale(QSize picture, QSize area) {
    if (picture.isEmpty() || area.isEmpty()) return 1;
    return std::min(double(area.width()) / picture.width(),
                    double(area.height()) / picture.height());
}

double scaleOf(const View& v, QSize picture, QSize area) {
    return v.fitted ? fitScale(picture, area) : v.scale;
}

View held(const View& v, QSize picture, QSize area) {
    if (v.fitted) return v;
    View r = v;
    r.corner = {holdAxis(v.corner.x(), picture.width() * v.scale, area.width()),
                holdAxis(v.corner.y(), picture.height() * v.scale, area.height())};
    return r;
}

View zoomTo(const View& v, double scale, QPointF anchor, QSize picture, QSize area) {
    if (picture.isEmpty() || area.isEmpty()) return {};
    const double fit = fitScale(picture, area);
    if (scale <= fit * (1 + 1e-9)) return {};
    scale = std::min(scale, std::max(MaxScale, fit));
    const double old = scaleOf(v, picture, area);
    // Where the picture's corner is now: a fitted picture is centred.
    const QPointF corner = v.fitted ? QPointF((area.width() - picture.width() * old) / 2,
                                              (area.height() - picture.height() * old) / 2)
                                    : v.corner;
    const QPointF at = (anchor - corner) / old; // the picture point under the anchor
    return held({false, scale, anchor - at * scale}, picture, area);
}

View zoomBy(const View& v, int steps, QPointF anchor, QSize picture, QSize area) {
    return zoomTo(v, scaleOf(v, picture, area) * std::pow(StepFactor, steps), anchor, picture,
                  area);
}

View toggleActual(const View& v, QSize picture, QSize area) {
    if (!v.fitted && std::abs(v.scale - 1) < 1e-9) return {};
    const QPointF middle(area.width() / 2.0, area.height() / 2.0);
    const View r = zoomTo(v, 1, middle, picture, area);
    // A picture that fits at 1:1 shows 1:1 all the same, centred.
    if (r.fitted && !picture.isEmpty() && !area.isEmpty())
        return held({false, 1, {}}, picture, area);
    return r;
}

View panBy(const View& v, QPointF delta, QSize picture, QSize area) {
    if (v.fitted) return v;
    View r = v;
    r.corner += delta;
    return held(r, picture, area);
}

Placement place(const View& v, QSize picture, QSize area) {
    if (v.fitted || picture.isEmpty() || area.isEmpty() || v.scale <= 0) return {};
    const QRectF shown(v.corner, QSizeF(picture) * v.scale);
    // Whole window pixels, so the picture's edges do not blur against the area.
    const QRect target = shown.toAlignedRect().intersected(QRect(QPoint(0, 0), area));
    if (target.isEmpty()) return {};
    const QRectF source((QPointF(target.topLeft()) - v.corner) / v.scale,
                        QSizeF(target.size()) / v.scale);
    return {target, source.intersected(QRectF(QPointF(0, 0), QSizeF(picture)))};
}

QSize decodeSize(QSize picture, double pixelsPerPicturePixel) {
    if (picture.isEmpty()) return picture;
    for (double d : {0.125, 0.25, 0.5}) {
        if (d >= pixelsPerPicturePixel)
            return QSize(std::max(1, int(std::ceil(picture.width() * d))),
                         std::max(1, int(std::ceil(picture.height() * d))));
    }
    return picture;
}

} // namespace photo::zoom
