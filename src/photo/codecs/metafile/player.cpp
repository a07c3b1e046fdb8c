/*
 * Replays GDI-style drawing operations through QPainter. Drawing methods build shapes in logical
 * coordinates and map them with toImage; draw and lineOut then either add the result to the open
 * path bracket or paint it at once. Painting is first charged to an area or stroke budget, and
 * once one runs out m_over refuses later charges, so the rest of the drawing stops. Large shapes
 * are cut to a rectangle around the picture before they reach the rasteriser. Pens, brushes,
 * fonts, mapping and clip live in dc, which is saved and restored as a whole; the painter holds
 * its own copy of the clip, so applyClip must follow each change to dc.clip.
 */
#include "photo/codecs/metafile/player.h"

#include "photo/codecs/metafile/metafile.h"

#include <QFontMetricsF>
#include <cmath>
#include <cstring>

namespace photo::metafile {

// Copies the bits with memcpy, because reading an integer through a float pointer would break the
// aliasing rules.
float Bytes::f32(size_t off) const {
    const uint32_t v = u32(off);
    float f;
    std::memcpy(&f, &v, sizeof f);
    return f;
}

// Shared by all players: stopAllDrawing sets it and canDraw polls it.
std::atomic<bool> allStopped{false};

// Red sits in the lowest byte and the top byte is ignored: 0x00FF8000 gives red 0, green 128, blue
// 255.
QColor colorRef(uint32_t c) {
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

namespace {
constexpr uint32_t PS_STYLE_MASK = 0xf, PS_NULL = 5, PS_USERSTYLE = 7, PS_ENDCAP_MASK = 0xf00,
                   PS_JOIN_MASK = 0xf000;
constexpr uint32_t PS_GEOMETRIC = 0x10000;
constexpr int RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5;
// Boolean operations on paths grow quickly with their size; beyond this the
// bounding rectangle stands in for the shape.
constexpr int MaxClipElements = 4000;
// Dash cycles one outline may have before it is drawn solid.
constexpr double MaxDashes = 100000;

// Transforms whose entries are not finite or absurdly large draw nothing:
// they come only from damaged files and would overflow the rasteriser.
bool usable(const QTransform& t) {
    const double v[] = {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
    for (double x : v)
        if (!std::isfinite(x) || std::fabs(x) > 1e9) return false;
    // A determinant near zero flattens shapes to a line and has no inverse, which drawImage needs.
    return std::fabs(t.determinant()) > 1e-12;
}

// For divisors only: a zero extent or radius counts as 1, so the division stays finite.
double nonZero(double v) {
    return std::fabs(v) < 1e-9 ? 1.0 : v;
}

// The rasteriser walks every scan line a shape spans, seen or not, so shapes
// reaching far outside the picture are cut to a rectangle around it first
// (a fill by its polygons, an outline by its segments); what is cut off
// lies outside the picture.
QPolygonF clipPolygon(const QPolygonF& in, const QRectF& r) {
    // Sutherland-Hodgman clipping: four passes, each cutting against one side of r and feeding its
    // output to the next. An empty result ends the loop early.
    QPolygonF poly = in;
    for (int edge = 0; edge < 4 && !poly.isEmpty(); ++edge) {
        auto inside = [&](QPointF p) {
            switch (edge) {
            case 0:
                return p.x() >= r.left();
            case 1:
                return p.x() <= r.right();
            case 2:
                return p.y() >= r.top();
            default:
                return p.y() <= r.bottom();
            }
        };
        auto cut = [&](QPointF a, QPointF b) {
            const double v = edge == 0   ? r.left()
                             : edge == 1 ? r.right()
                             : edge == 2 ? r.top()
                                         : r.bottom();
            // Only called when a and b lie on opposite sides of the edge, so the divisor cannot be
            // zero. With a at x = 0, b at x = 10 and the right edge at 4, t is 0.4.
            const double t =
                edge < 2 ? (v - a.x()) / (b.x() - a.x()) : (v - a.y()) / (b.y() - a.y());
            return a + (b - a) * t;
        };
        QPolygonF out;
        for (qsizetype i = 0; i < poly.size(); ++i) {
            // The index wraps round, so the edge from the last point back to the first is cut as
            // well.
            const QPointF a = poly[i], b = poly[(i + 1) % poly.size()];
            if (inside(a)) {
                out << a;
                if (!inside(b)) out << cut(a, b);
            } else if (inside(b)) {
                out << cut(a, b);
            }
        }
        poly = out;
    }
    return poly;
}

QPainterPath clippedForFill(const QPainterPath& p, const QRectF& r) {
    // A path already within r is returned untouched and keeps its true curves; otherwise the
    // curves are flattened to polygons.
    if (r.contains(p.boundingRect())) return p;
    QPainterPath out;
    // The pieces go into one path under the original fill rule, so that holes made by inner
    // subpaths survive the cut.
    out.setFillRule(p.fillRule());
    for (const QPolygonF& poly : p.toSubpathPolygons()) {
        const QPolygonF c = clipPolygon(poly, r);
        if (c.size() < 3) continue;
        out.addPolygon(c);
        out.closeSubpath();
    }
    return out;
}

// Liang-Barsky: the part of segment a-b inside r, if any.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& r) {
    // t0 and t1 bound the visible part of the segment as fractions of its length. A negative p
    // means the segment enters across that side and can raise t0; a positive p means it leaves and
    // can lower t1. For x from -10 to 20 and r from 0 to 10, t0 becomes 1/3 and t1 becomes 2/3,
    // giving x from 0 to 10.
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side, so there is nothing to divide by: it is either
        // wholly outside or not limited by this side.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const QPointF d(dx, dy);
    // b must be computed first, because both ends are measured from the original a.
    b = a + d * t1;
    a = a + d * t0;
    return true;
}

QPainterPath clippedForStroke(const QPainterPath& p, const QRectF& r) {
    if (r.contains(p.boundingRect())) return p;
    QPainterPath out;
    for (const QPolygonF& poly : p.toSubpathPolygons()) {
        // True while the previous segment reached its own end point uncut. Only then does the next
        // one continue the same line, keeping the pen's join between them; after a cut or a
        // skipped segment a new subpath starts.
        bool joined = false;
        for (qsizetype i = 0; i + 1 < poly.size(); ++i) {
            QPointF a = poly[i], b = poly[i + 1];
            if (!clipSegment(a, b, r)) {
                joined = false;
                continue;
            }
            if (!joined || out.currentPosition() != a) out.moveTo(a);
            out.lineTo(b);
            joined = b == poly[i + 1];
        }
    }
    return out;
}

QPainterPath limited(const QPainterPath& p) {
    if (p.elementCount() <= MaxClipElements) return p;
    QPainterPath r;
    r.addRect(p.boundingRect());
    return r;
}

// Qt angles in degrees for a GDI arc: the angle of the radial line through
// the point, taken on the unit circle the box is stretched from.
double arcAngle(QRectF box, QPointF p) {
    // Dividing by the radii undoes the stretch of the box, and y is negated because image y grows
    // downwards while Qt angles run counter-clockwise. In a 200 x 100 box at the origin, the
    // corner (200, 0) gives 45 degrees, although the line to it rises by only about 27.
    const QPointF c = box.center();
    const double rx = nonZero(box.width() / 2), ry = nonZero(box.height() / 2);
    return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180.0 / M_PI;
}

// Pixels a stroke of this width covers near the picture r, segment by
// segment: (length + width) x width for each segment that reaches r.
double strokeCoverage(const QPainterPath& p, double width, const QRectF& r) {
    // The rectangle grows by half the width, since a line running just outside the picture still
    // paints into it. A visible length of 100 at width 4 costs (100 + 4) x 4 = 416.
    const double half = width / 2;
    const QRectF near = r.adjusted(-half, -half, half, half);
    double sum = 0;
    for (const QPolygonF& poly : p.toSubpathPolygons()) {
        for (qsizetype i = 0; i + 1 < poly.size(); ++i) {
            QPointF a = poly[i], b = poly[i + 1];
            if (clipSegment(a, b, near)) sum += (QLineF(a, b).length() + width) * width;
        }
    }
    return sum;
}
} // namespace

// The painter works directly on the caller's image, so the target must outlive the player. Both
// budgets grow with the picture's area; the fixed 1e6 on top lets a tiny picture still hold a fair
// number of operations.
Player::Player(QImage& target, bool emf, const std::atomic<bool>* stop)
    : m_image(target), m_painter(&target), m_emf(emf), m_stop(stop) {
    const double area = double(target.width()) * target.height();
    m_area = AreaBudget * area + 1e6;
    m_stroke = StrokeBudget * area + 1e6;
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
}

Player::~Player() {
    m_painter.end();
}

QTransform Player::toImage() const {
    if (!m_emf) {
        // A WMF's window (origin and extent) is mapped onto the whole picture.
        const double sx = m_image.width() / nonZero(dc.winExt.x());
        const double sy = m_image.height() / nonZero(dc.winExt.y());
        // In Qt products the left factor applies first, so the world transform comes before the
        // window mapping. With window origin 100, extent 1000 and an image 500 wide, x = 600 lands
        // at (600 - 100) x 0.5 = 250.
        return dc.world * QTransform(sx, 0, 0, sy, -dc.winOrg.x() * sx, -dc.winOrg.y() * sy);
    }
    double sx = 1, sy = 1;
    // Modes 2 to 6 have fixed physical units and y pointing up, hence the negative sy. At 4 pixels
    // per mm, 100 units of mode 2 span 40 device pixels. Modes 7 and 8 take their scale from the
    // window and viewport extents; otherwise one unit is one device pixel.
    switch (dc.mapMode) {
    case 2:
        sx = pxPerMmX * 0.1, sy = -pxPerMmY * 0.1;
        break; // 0.1 mm
    case 3:
        sx = pxPerMmX * 0.01, sy = -pxPerMmY * 0.01;
        break; // 0.01 mm
    case 4:
        sx = pxPerMmX * 0.254, sy = -pxPerMmY * 0.254;
        break; // 0.01 inch
    case 5:
        sx = pxPerMmX * 0.0254, sy = -pxPerMmY * 0.0254;
        break;
    case 6:
        sx = pxPerMmX * 25.4 / 1440, sy = -pxPerMmY * 25.4 / 1440;
        break; // twips
    case 7:
    case 8:
        sx = dc.vpExt.x() / nonZero(dc.winExt.x());
        sy = dc.vpExt.y() / nonZero(dc.winExt.y());
        if (dc.mapMode == 7) {
            // Isotropic: one scale, the smaller, each axis keeping its sign.
            const double s = std::min(std::fabs(sx), std::fabs(sy));
            // With sx = 0.5 and sy = -0.25 both magnitudes become 0.25, and y stays flipped.
            sx = std::copysign(s, sx);
            sy = std::copysign(s, sy);
        }
        break;
    default:
        break;
    }
    // Sends the window origin to the viewport origin: x becomes (x - winOrg) * sx + vpOrg.
    // deviceToImage then takes device units to image pixels.
    const QTransform page(sx, 0, 0, sy, dc.vpOrg.x() - dc.winOrg.x() * sx,
                          dc.vpOrg.y() - dc.winOrg.y() * sy);
    return dc.world * page * deviceToImage;
}

// --- objects ---------------------------------------------------------------

void Player::setTableSize(int n) {
    // The table is rebuilt empty, dropping earlier objects. m_used and m_free describe the same
    // slots from opposite sides, so every change to one has to be matched in the other.
    n = std::clamp(n, 0, MaxObjects);
    m_objects.assign(size_t(n), GdiObject{});
    m_used.assign(size_t(n), false);
    m_free.clear();
    for (int i = 0; i < n; ++i)
        m_free.insert(m_free.end(), i);
}

// An occupied slot is simply overwritten; an index outside the table is refused and changes
// nothing.
bool Player::putObject(int index, GdiObject obj) {
    if (index < 0 || index >= tableSize()) return false;
    m_objects[size_t(index)] = std::move(obj);
    m_used[size_t(index)] = true;
    m_free.erase(index);
    return true;
}

int Player::putFirstFree(GdiObject obj) {
    if (m_free.empty()) return -1;
    // The index is copied out first, because putObject erases that entry from m_free and the
    // iterator dies with it. A full table yields -1.
    const int i = *m_free.begin();
    putObject(i, std::move(obj));
    return i;
}

// The object's values are copied into dc, so deleting or replacing the table entry later does not
// disturb what is selected. Empty slots and objects of other types leave dc as it is.
void Player::selectObject(int index) {
    if (index < 0 || index >= tableSize() || !m_used[size_t(index)]) return;
    const GdiObject& o = m_objects[size_t(index)];
    if (auto p = std::get_if<PenSpec>(&o))
        dc.pen = *p;
    else if (auto b = std::get_if<BrushSpec>(&o))
        dc.brush = *b;
    else if (auto f = std::get_if<FontSpec>(&o))
        dc.font = *f;
}

// Stock 0 to 4 are solid brushes from white to black (2 gives grey 128), 5 is the empty brush, 6
// to 8 are pens, and the fonts from 10 to 17 all become the default FontSpec. 15 is the default
// palette, not a font, so it is passed over.
void Player::selectStock(uint32_t stock) {
    static const int greys[] = {255, 192, 128, 64, 0};
    if (stock <= 4)
        dc.brush = {BrushSpec::Solid, QColor(greys[stock], greys[stock], greys[stock]), 0, {}};
    else if (stock == 5)
        dc.brush = {BrushSpec::Null, Qt::black, 0, {}};
    else if (stock == 6)
        dc.pen = {0, 0, Qt::white};
    else if (stock == 7)
        dc.pen = {0, 0, Qt::black};
    else if (stock == 8)
        dc.pen = {PS_NULL, 0, Qt::black};
    else if (stock >= 10 && stock <= 17 && stock != 15)
        dc.font = FontSpec{};
}

void Player::deleteObject(int index) {
    if (index < 0 || index >= tableSize()) return;
    m_objects[size_t(index)] = GdiObject{};
    m_used[size_t(index)] = false;
    m_free.insert(index);
}

// At the limit the state is not pushed, which bounds the memory that nested saves can take.
void Player::saveDc() {
    if (int(m_saved.size()) < MaxSavedStates) m_saved.push_back(dc);
}

void Player::restoreDc(int relative) {
    // Negative: that many levels back; positive: the n-th saved state.
    int index = relative < 0 ? int(m_saved.size()) + relative : relative - 1;
    if (index < 0 || index >= int(m_saved.size())) return;
    // Copied before the resize, which destroys this entry and all those above it. With three
    // states saved, -2 picks index 1 and leaves only index 0 on the stack. A relative value of 0
    // gives index -1 and has been refused above.
    dc = m_saved[size_t(index)];
    m_saved.resize(size_t(index));
    applyClip();
}

// --- pens, brushes and the drawing primitive --------------------------------

QPen Player::imagePen(const QTransform& t) const {
    const uint32_t style = dc.pen.style & PS_STYLE_MASK;
    if (style == PS_NULL) return Qt::NoPen;
    // The square root of the determinant is the mean scale of both axes: a 2 x 8 stretch turns a
    // width of 3 into 3 x 4 = 12 pixels. Thinner or non-finite results become one pixel, so a line
    // never vanishes.
    double w = dc.pen.width * std::sqrt(std::fabs(t.determinant()));
    if (!std::isfinite(w) || w < 1) w = 1;
    w = std::min(w, 4.0 * MaxSide);
    QPen pen(dc.pen.color, w);
    switch (style) {
    case 1:
        pen.setStyle(Qt::DashLine);
        break;
    case 2:
        pen.setStyle(Qt::DotLine);
        break;
    case 3:
        pen.setStyle(Qt::DashDotLine);
        break;
    case 4:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    case PS_USERSTYLE:
        // When dashPattern refuses the lengths, the pen simply stays solid.
        if (const auto pattern = dashPattern(t, w)) pen.setDashPattern(*pattern);
        break;
    default:
        break;
    }
    // Pens wider than one unit are geometric whether or not they say so,
    // and keep their end caps and joins.
    if ((dc.pen.style & PS_GEOMETRIC) || dc.pen.width > 1) {
        const uint32_t cap = dc.pen.style & PS_ENDCAP_MASK, join = dc.pen.style & PS_JOIN_MASK;
        pen.setCapStyle(cap == 0x100 ? Qt::SquareCap : cap == 0x200 ? Qt::FlatCap : Qt::RoundCap);
        pen.setJoinStyle(join == 0x1000   ? Qt::BevelJoin
                         : join == 0x2000 ? Qt::MiterJoin
                                          : Qt::RoundJoin);
    } else {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

std::optional<QList<qreal>> Player::dashPattern(const QTransform& t, double width) const {
    // Qt measures dashes in pen widths; a cosmetic pen's lengths are device units.
    const double scale =
        std::sqrt(std::fabs(((dc.pen.style & PS_GEOMETRIC) ? t : deviceToImage).determinant()));
    QList<qreal> pattern;
    double total = 0;
    for (double d : dc.pen.dashes) {
        // A dash of 6 units at scale 2 under a 4 pixel pen is 6 x 2 / 4 = 3 pen widths.
        const double v = d * scale / width;
        if (!std::isfinite(v) || v < 0) return std::nullopt;
        pattern << v;
        total += v;
    }
    if (pattern.isEmpty() || total <= 0) return std::nullopt;
    // Dashes and gaps alternate through repeats: an odd count runs twice.
    if (pattern.size() % 2) pattern += QList<qreal>(pattern);
    return pattern;
}

// Shapes are mapped before they are painted, so hatches and pattern tiles keep their size in image
// pixels whatever the mapping. An unknown hatch number falls back to a solid fill, and a pattern
// brush without a picture paints nothing.
QBrush Player::imageBrush() const {
    switch (dc.brush.style) {
    case BrushSpec::Null:
        return Qt::NoBrush;
    case BrushSpec::Hatched: {
        static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                                 Qt::FDiagPattern, Qt::BDiagPattern,
                                                 Qt::CrossPattern, Qt::DiagCrossPattern};
        const int h = dc.brush.hatch;
        return QBrush(dc.brush.color, h >= 0 && h < 6 ? hatches[h] : Qt::SolidPattern);
    }
    case BrushSpec::Pattern:
        if (!dc.brush.pattern.isNull()) return QBrush(dc.brush.pattern);
        return Qt::NoBrush;
    default:
        return QBrush(dc.brush.color);
    }
}

// Relaxed loads are enough: the flags guard no other data and only need to be noticed soon. m_stop
// may be null.
bool Player::canDraw() const {
    return !m_over && !(m_stop && m_stop->load(std::memory_order_relaxed)) &&
           !allStopped.load(std::memory_order_relaxed);
}

// Charges only the part inside the picture, plus a fixed cost so that empty or unseen operations
// also use up the budget. A 300 x 200 shape showing 100 x 50 pays 5000 plus OperationCost. The
// operation that exhausts the budget is itself refused.
bool Player::spend(const QRectF& imageRect) {
    const QRectF r = imageRect.intersected(QRectF(m_image.rect()));
    m_area -= OperationCost + std::max(0.0, r.width()) * std::max(0.0, r.height());
    if (m_area <= 0) m_over = true;
    return canDraw();
}

// Two limits apply: one on this single outline and one on the sum of all outlines so far. Passing
// either sets m_over, which ends filling as well as stroking.
bool Player::spendStroke(const QPainterPath& p, double width) {
    const double cost = strokeCoverage(p, width, QRectF(m_image.rect()));
    const double area = double(m_image.width()) * m_image.height();
    if (cost > StrokeLimit * area + 1e6) m_over = true;
    m_stroke -= cost;
    if (m_stroke <= 0) m_over = true;
    return canDraw();
}

// The margin is the longer side plus pad plus 64. For 800 x 600 without pad it is 864, so the
// rectangle runs from (-864, -864) to (1664, 1464) and edges created by cutting stay out of sight.
QRectF Player::guard(double pad) const {
    const double m = std::max(m_image.width(), m_image.height()) + pad + 64;
    return QRectF(m_image.rect()).adjusted(-m, -m, m, m);
}

void Player::fillImagePath(const QPainterPath& p) {
    const QBrush b = imageBrush();
    // The brush is tested first, so a shape with no fill costs nothing here.
    if (b.style() == Qt::NoBrush || !spend(p.boundingRect())) return;
    const QPainterPath clipped = clippedForFill(p, guard(0));
    // A hatch paints only its lines; in opaque mode the gaps need the background colour
    // underneath.
    if (dc.brush.style == BrushSpec::Hatched && dc.bkOpaque)
        m_painter.fillPath(clipped, dc.bkColor);
    m_painter.fillPath(clipped, b);
}

// For operations that continue from the current position. Inside a bracket they extend the open
// figure, whereas draw adds a separate one.
void Player::lineOut(const QPainterPath& logical) {
    const QTransform t = toImage();
    if (!usable(t)) return;
    if (m_inPath)
        appendToPath(t.map(logical), true);
    else
        strokeImagePath(t.map(logical), t);
}

// p is already in image pixels; t serves only to scale the pen.
void Player::strokeImagePath(const QPainterPath& p, const QTransform& t) {
    QPen pen = imagePen(t);
    if (pen.style() == Qt::NoPen) return;
    // The empty rectangle charges just the fixed operation cost; the pixels covered are charged to
    // the stroke budget.
    if (!spend(QRectF()) || !spendStroke(p, pen.widthF())) return;
    // A dashed outline far larger than the picture, or of dashes far shorter
    // than a pixel, would cost millions of dashes that are never seen.
    const QRectF b = p.boundingRect();
    // For an 800 x 600 picture the limit is 8 x 1400 = 11200 pixels of width plus height.
    if (pen.style() != Qt::SolidLine &&
        b.width() + b.height() > 8.0 * (m_image.width() + m_image.height()))
        pen.setStyle(Qt::SolidLine);
    if (pen.style() == Qt::CustomDashLine) {
        // Length in pixels of one run through the pattern: dashes {3, 1} under a 2 pixel pen give
        // 8, so outlines beyond 800000 pixels turn solid.
        double cycle = 0;
        for (qreal d : pen.dashPattern())
            cycle += d * pen.widthF();
        if (cycle < 1 || p.length() / cycle > MaxDashes) pen.setStyle(Qt::SolidLine);
    }
    // The pen width widens the margin, so the caps on cut ends also fall outside the picture.
    m_painter.strokePath(clippedForStroke(p, guard(pen.widthF())), pen);
}

void Player::appendToPath(const QPainterPath& imagePath, bool joinCurrent) {
    // Qt also calls a path empty when it holds a single move. Adding is right then, since the
    // incoming path brings its own starting point.
    if (joinCurrent && !m_path.isEmpty())
        m_path.connectPath(imagePath);
    else
        m_path.addPath(imagePath);
}

// Points are mapped when they are recorded, so a later change of mapping does not move what is
// already in the bracket. fill and stroke are ignored there; fillPath decides on them when the
// bracket ends.
void Player::draw(const QPainterPath& logical, bool fill, bool stroke) {
    const QTransform t = toImage();
    if (!usable(t)) return;
    QPainterPath p = t.map(logical);
    if (m_inPath) {
        appendToPath(p, false);
        return;
    }
    p.setFillRule(dc.winding ? Qt::WindingFill : Qt::OddEvenFill);
    if (fill) fillImagePath(p);
    if (stroke) strokeImagePath(p, t);
}

// --- drawing -----------------------------------------------------------------

void Player::moveTo(QPointF p) {
    // The current position is kept in logical units and mapped only on use, so it follows later
    // changes of the mapping.
    dc.cur = p;
    if (m_inPath) {
        const QTransform t = toImage();
        if (usable(t)) m_path.moveTo(t.map(p));
    }
}

void Player::lineTo(QPointF p) {
    polylineTo(QPolygonF{p});
}

void Player::polylineTo(const QPolygonF& pts) {
    if (pts.isEmpty()) return;
    // The path has to take the old current position before dc.cur is overwritten below.
    QPainterPath lp(dc.cur);
    for (const QPointF& q : pts)
        lp.lineTo(q);
    dc.cur = pts.back();
    lineOut(lp);
}

void Player::polyline(const QPolygonF& pts) {
    if (pts.size() < 2) return;
    QPainterPath lp;
    lp.addPolygon(pts);
    draw(lp, false, true);
}

void Player::polybezier(const QPolygonF& pts, bool fromCurrent) {
    QPainterPath lp;
    qsizetype i = 0;
    if (fromCurrent) {
        lp.moveTo(dc.cur);
    } else {
        if (pts.isEmpty()) return;
        lp.moveTo(pts[0]);
        i = 1;
    }
    // Each curve uses three points after the start, and an incomplete last group is ignored: 8
    // points without the current position give a start, two curves and one point unused.
    for (; i + 2 < pts.size(); i += 3)
        lp.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
    if (fromCurrent) {
        // With fewer than three points no curve was added, so the position stays where it was.
        if (lp.elementCount() > 1) dc.cur = lp.currentPosition();
        lineOut(lp);
        return;
    }
    draw(lp, false, true);
}

void Player::polygon(const QPolygonF& pts) {
    if (pts.size() < 2) return;
    QPainterPath lp;
    lp.addPolygon(pts);
    lp.closeSubpath();
    draw(lp, true, true);
}

void Player::polyPolygon(const std::vector<QPolygonF>& polys) {
    // All the polygons share one path, so the fill rule sees them together and an inner one can
    // cut a hole.
    QPainterPath lp;
    for (const QPolygonF& p : polys) {
        if (p.size() < 2) continue;
        lp.addPolygon(p);
        lp.closeSubpath();
    }
    draw(lp, true, true);
}

void Player::polyPolyline(const std::vector<QPolygonF>& polys) {
    QPainterPath lp;
    for (const QPolygonF& p : polys)
        if (p.size() >= 2) lp.addPolygon(p);
    draw(lp, false, true);
}

void Player::rectangle(QRectF r) {
    QPainterPath lp;
    lp.addRect(r.normalized());
    draw(lp, true, true);
}

void Player::roundRect(QRectF r, QSizeF corner) {
    QPainterPath lp;
    // The corner size is the full width and height of the rounding ellipse, while Qt wants radii:
    // 20 x 10 becomes 10 and 5.
    lp.addRoundedRect(r.normalized(), std::fabs(corner.width()) / 2,
                      std::fabs(corner.height()) / 2);
    draw(lp, true, true);
}

void Player::ellipse(QRectF r) {
    QPainterPath lp;
    lp.addEllipse(r.normalized());
    draw(lp, true, true);
}

void Player::arc(QRectF box, QPointF start, QPointF end, ArcKind kind) {
    box = box.normalized();
    const double a0 = arcAngle(box, start);
    double sweep = arcAngle(box, end) - a0;
    // Counter-clockwise on the page unless the arc direction says otherwise;
    // the same start and end points make a full ellipse.
    if (dc.clockwise) {
        // From 0 to 90 degrees the counter-clockwise sweep is 90, and the clockwise one is 90 -
        // 360 = -270.
        while (sweep >= 0)
            sweep -= 360;
    } else {
        while (sweep <= 0)
            sweep += 360;
    }
    QPainterPath lp;
    if (kind == ArcKind::Pie) {
        lp.moveTo(box.center());
        lp.arcTo(box, a0, sweep);
        lp.closeSubpath();
    } else if (kind == ArcKind::ArcTo) {
        // arcTo first draws a line from the current position to the start of the arc; the arc's
        // end then becomes the new current position.
        lp.moveTo(dc.cur);
        lp.arcTo(box, a0, sweep);
        dc.cur = lp.currentPosition();
        lineOut(lp);
        return;
    } else {
        lp.arcMoveTo(box, a0);
        lp.arcTo(box, a0, sweep);
        if (kind == ArcKind::Chord) lp.closeSubpath();
    }
    draw(lp, kind != ArcKind::Arc, true);
}

void Player::setPixel(QPointF p, QColor c) {
    const QTransform t = toImage();
    // The empty rectangle makes a pixel pay only the fixed operation cost.
    if (!usable(t) || m_inPath || !spend(QRectF(0, 0, 0, 0))) return;
    const QPointF q = t.map(p);
    // Rounding down to whole coordinates fills exactly one image pixel, with no antialiased blur
    // over its neighbours and no regard to scale.
    m_painter.fillRect(QRectF(std::floor(q.x()), std::floor(q.y()), 1, 1), c);
}

// Uses the given brush instead of the one in dc and draws no outline. The rectangle goes through a
// path because the mapping may rotate it.
void Player::fillRectWith(QRectF r, const QBrush& b) {
    const QTransform t = toImage();
    if (!usable(t) || m_inPath) return;
    QPainterPath lp;
    lp.addRect(r.normalized());
    const QPainterPath p = t.map(lp);
    if (spend(p.boundingRect())) m_painter.fillPath(clippedForFill(p, guard(0)), b);
}

void Player::patBlt(QRectF r, uint32_t rop) {
    switch (rop) {
    case 0x00F00021: { // PATCOPY
        const QTransform t = toImage();
        if (!usable(t) || m_inPath) return;
        QPainterPath lp;
        lp.addRect(r.normalized());
        fillImagePath(t.map(lp));
        break;
    }
    case 0x00000042:
        fillRectWith(r, Qt::black);
        break; // BLACKNESS
    case 0x00FF0062:
        fillRectWith(r, Qt::white);
        break; // WHITENESS
    default:
        break; // operations on what is already drawn are left out
    }
}

void Player::drawImage(const QImage& img, QRectF dest, QRectF src, uint32_t rop) {
    // Without a source picture only operations that need none can be carried out, and patBlt
    // handles those.
    if (img.isNull()) {
        patBlt(dest, rop);
        return;
    }
    if (rop == 0x00AA0029 || m_inPath) return; // NOP
    src = src.intersected(QRectF(img.rect()));
    if (src.width() <= 0 || src.height() <= 0 || dest.width() == 0 || dest.height() == 0) return;
    const QTransform t = toImage();
    if (!usable(t)) return;
    // Moves the source corner to the origin, scales it to the destination size, shifts it into
    // place and then maps it to the image. With src at (10, 0) sized 50 x 50 and dest at (100,
    // 100) sized 100 x 100, source pixel (20, 0) reaches logical (120, 100). A negative
    // destination width or height mirrors the picture.
    const QTransform m =
        QTransform::fromTranslate(-src.x(), -src.y()) *
        QTransform::fromScale(dest.width() / src.width(), dest.height() / src.height()) *
        QTransform::fromTranslate(dest.x(), dest.y()) * t;
    if (!usable(m) || !spend(m.mapRect(QRectF(src.topLeft(), src.size())))) return;
    // Only the part that lands near the picture is drawn.
    const QRectF visible = m.inverted().mapRect(guard(0)).intersected(src);
    if (visible.isEmpty()) return;
    m_painter.setTransform(m);
    m_painter.drawImage(visible.topLeft(), img, visible);
    // Other operations hand the painter coordinates already in image pixels, so a transform left
    // behind would map them twice.
    m_painter.resetTransform();
}

void Player::text(QPointF ref, const QString& s, const std::vector<double>& dx, uint32_t options,
                  QRectF rect) {
    const QTransform t = toImage();
    if (!usable(t) || m_inPath) return;
    if ((options & 2) && !rect.isNull()) fillRectWith(rect, dc.bkColor); // ETO_OPAQUE
    if (s.isEmpty()) return;
    // With this bit set, text starts at the current position instead of ref and moves it on
    // afterwards.
    const bool updateCp = dc.textAlign & 1;
    const QPointF origin = updateCp ? dc.cur : ref;
    // Lengths of the mapped unit vectors, so a rotation does not change them: sx scales advances
    // and sy scales the font height.
    const double sx = std::hypot(t.m11(), t.m12()), sy = std::hypot(t.m21(), t.m22());
    double px = dc.font.height == 0 ? 16 : std::fabs(dc.font.height) * sy;
    if (!std::isfinite(px) || px < 1 || px > 4.0 * MaxSide) return;
    QFont f(dc.font.face.isEmpty() ? QStringLiteral("Sans Serif") : dc.font.face);
    f.setPixelSize(std::max(1, int(std::lround(px))));
    if (dc.font.height > 0) {
        // A positive height is the whole cell, ascent and descent together.
        const double cell = QFontMetricsF(f, &m_image).height();
        // Shrinks the size by the ratio of wanted to measured height: for 20 pixels wanted and a
        // cell of 25, 20 x 20 / 25 = 16, whose cell is about 20.
        if (cell > 0) f.setPixelSize(int(std::clamp(px * px / cell, 1.0, 4.0 * MaxSide)));
    }
    f.setWeight(QFont::Weight(std::clamp(dc.font.weight == 0 ? 400 : dc.font.weight, 1, 1000)));
    f.setItalic(dc.font.italic);
    f.setUnderline(dc.font.underline);
    f.setStrikeOut(dc.font.strikeOut);
    const QFontMetricsF fm(f, &m_image);

    double width = 0;
    for (double d : dx)
        width += d * sx;
    if (dx.empty()) width = fm.horizontalAdvance(s);
    double x = 0, y = 0;
    // h is the horizontal alignment (6 centred, 2 right, otherwise left) and v the vertical one (0
    // top, 8 bottom, otherwise baseline). x and y become the baseline start relative to the
    // reference point, so top alignment moves the baseline down by the ascent.
    const uint32_t h = dc.textAlign & 6, v = dc.textAlign & 24;
    if (h == 6)
        x = -width / 2;
    else if (h == 2)
        x = -width;
    if (v == 0)
        y = fm.ascent();
    else if (v == 8)
        y = -fm.descent();

    // Reaches a full text width to both sides of the origin, so one box serves left, right and
    // centred text.
    if (!spend(
            QRectF(t.map(origin), QSizeF(0, 0)).adjusted(-width - px, -2 * px, width + px, 2 * px)))
        return;
    // The clip, translation, rotation, font and pen set below last only until restore. The text
    // clip is intersected with the current one, so dc.clip still holds.
    m_painter.save();
    if ((options & 4) && !rect.isNull()) { // ETO_CLIPPED
        QPainterPath lp;
        lp.addRect(rect.normalized());
        m_painter.setClipPath(t.map(lp), Qt::IntersectClip);
    }
    // Escapement counts tenths of a degree counter-clockwise while Qt turns clockwise, so 900
    // becomes -90. Taking m11 without its sign keeps text upright under a mirrored x axis, where
    // the angle would otherwise be 180.
    const double angle =
        -dc.font.escapement / 10.0 + std::atan2(t.m12(), std::fabs(t.m11())) * 180.0 / M_PI;
    m_painter.translate(t.map(origin));
    m_painter.rotate(angle);
    if (dc.bkOpaque) m_painter.fillRect(QRectF(x, y - fm.ascent(), width, fm.height()), dc.bkColor);
    m_painter.setFont(f);
    m_painter.setPen(dc.textColor);
    // With fewer advances than characters the string is drawn in one go with the font's own
    // spacing.
    if (dx.empty() || dx.size() < size_t(s.size())) {
        m_painter.drawText(QPointF(x, y), s);
    } else {
        double at = x;
        for (qsizetype i = 0; i < s.size(); ++i) {
            m_painter.drawText(QPointF(at, y), QString(s[i]));
            // Advances of 10 and 12 at sx = 2 put the second character 20 pixels along and the
            // third 44.
            at += dx[size_t(i)] * sx;
        }
    }
    m_painter.restore();
    // width is in pixels, so it is divided back into logical units before it moves the current
    // position.
    if (updateCp && sx > 0) dc.cur.setX(dc.cur.x() + width / sx);
}

// --- paths ---------------------------------------------------------------------

void Player::beginPath() {
    // Whatever an earlier bracket left unfinished is dropped.
    m_path = QPainterPath();
    m_inPath = true;
}

void Player::abortPath() {
    m_path = QPainterPath();
    m_inPath = false;
}

void Player::closeFigure() {
    if (m_inPath) m_path.closeSubpath();
}

void Player::fillPath(bool fill, bool stroke) {
    // The bracket ends and its path is used up even when nothing can be painted. The points are
    // already in image pixels, so the transform is needed only for the pen.
    m_inPath = false;
    QPainterPath p = m_path;
    m_path = QPainterPath();
    const QTransform t = toImage();
    if (p.isEmpty() || !usable(t)) return;
    p.setFillRule(dc.winding ? Qt::WindingFill : Qt::OddEvenFill);
    if (fill) fillImagePath(p);
    if (stroke) strokeImagePath(p, t);
}

void Player::selectClipPath(int mode) {
    m_inPath = false;
    // The recorded path is already in image pixels, the space dc.clip is kept in, so it is
    // combined without mapping.
    QPainterPath p = m_path;
    m_path = QPainterPath();
    p.setFillRule(dc.winding ? Qt::WindingFill : Qt::OddEvenFill);
    combineClip(p, mode);
}

// --- clipping ----------------------------------------------------------------------

void Player::applyClip() {
    // Replaces the painter's clip outright; without a clip in dc, clipping is switched off.
    if (dc.clip)
        m_painter.setClipPath(*dc.clip);
    else
        m_painter.setClipping(false);
}

void Player::combineClip(const QPainterPath& imagePath, int mode) {
    QPainterPath whole;
    whole.addRect(QRectF(m_image.rect()));
    // The input is simplified before the boolean operation and the result after it, so repeated
    // operations cannot make the clip ever more complex.
    const QPainterPath p = limited(imagePath);
    // No clip means the whole picture, which gives RGN_DIFF something to cut from.
    const QPainterPath cur = dc.clip ? *dc.clip : whole;
    switch (mode) {
    case RGN_AND:
        dc.clip = limited(cur.intersected(p));
        break;
    case RGN_OR:
        dc.clip = limited(cur.united(p));
        break;
    case RGN_XOR:
        dc.clip = limited(cur.united(p).subtracted(cur.intersected(p)));
        break;
    case RGN_DIFF:
        dc.clip = limited(cur.subtracted(p));
        break;
    case RGN_COPY:
        dc.clip = p;
        break;
    default:
        return;
    }
    applyClip();
}

// The rectangle is mapped under the mapping now in force, so later mapping changes leave the clip
// in place.
void Player::intersectClip(QRectF r) {
    const QTransform t = toImage();
    if (!usable(t)) return;
    QPainterPath lp;
    lp.addRect(r.normalized());
    combineClip(t.map(lp), RGN_AND);
}

void Player::excludeClip(QRectF r) {
    const QTransform t = toImage();
    if (!usable(t)) return;
    QPainterPath lp;
    lp.addRect(r.normalized());
    combineClip(t.map(lp), RGN_DIFF);
}

void Player::clipRegion(const std::vector<QRectF>& deviceRects, int mode) {
    if (deviceRects.empty()) {
        // A missing region with RGN_COPY is the default clip: none.
        if (mode == RGN_COPY) resetClip();
        return;
    }
    QPainterPath dp;
    for (const QRectF& r : deviceRects)
        dp.addRect(r.normalized());
    // Region rectangles are in device units, so they skip the world and page transforms.
    if (!usable(deviceToImage)) return;
    combineClip(deviceToImage.map(dp), mode);
}

void Player::resetClip() {
    dc.clip.reset();
    applyClip();
}

void Player::offsetClip(QPointF d) {
    if (!dc.clip) return;
    const QTransform t = toImage();
    if (!usable(t)) return;
    // Subtracting the mapped origin leaves only the scaled offset: at scale 2 with a shift of 5,
    // an offset of 3 gives 11 - 5 = 6 pixels.
    const QPointF o = t.map(d) - t.map(QPointF(0, 0));
    dc.clip = dc.clip->translated(o);
    applyClip();
}

} // namespace photo::metafile
