// Enhanced metafiles: a header record with the picture frame and the
// reference device, then records of type, size and fields, all 32-bit
// little-endian. A record whose size does not fit in the bytes left ends the
// picture there; an unknown record is skipped by its size.

#include "photo/codecs/metafile/metafile.h"
#include "photo/codecs/metafile/player.h"

#include <cmath>

namespace photo::metafile {

namespace {

// Plays an enhanced metafile into an image. emfFrame checks the header and works out the picture's
// area in device units and its size at 96 dpi; playEmf maps that area onto the image and walks the
// records, passing each to record. That function decodes the fields by type and either changes the
// drawing state in pl.dc or calls a Player method, so records must be played in file order: later
// ones rely on the state and the object table left by earlier ones. Offsets count from the start
// of a record, its type and size included.
constexpr uint32_t EmfSignature = 0x464D4520; // " EMF"
constexpr size_t MaxTextChars = 8192;
constexpr uint32_t MaxStyleEntries = 16;

QPointF pointL(Bytes r, size_t off) {
    return QPointF(r.i32(off), r.i32(off + 4));
}

// Corners are taken as stored, so a rectangle with swapped sides gets a negative width or height
// here.
QRectF rectL(Bytes r, size_t off) {
    return QRectF(QPointF(r.i32(off), r.i32(off + 4)), QPointF(r.i32(off + 8), r.i32(off + 12)));
}

// Points of a poly record: count at 24, points at 28, 16- or 32-bit pairs.
std::optional<QPolygonF> polyPoints(Bytes r, bool small) {
    if (!r.has(0, 28)) return std::nullopt;
    const uint64_t n = r.u32(24), each = small ? 4 : 8;
    // Dividing the bytes left avoids an overflow in n * each and bounds the reserve below: a
    // 36-byte record has room for two 16-bit points, or for one 32-bit point.
    if (n > (r.size() - 28) / each) return std::nullopt;
    QPolygonF pts;
    pts.reserve(qsizetype(n));
    for (uint64_t i = 0; i < n; ++i) {
        const size_t o = size_t(28 + i * each);
        pts << (small ? QPointF(r.i16(o), r.i16(o + 2)) : pointL(r, o));
    }
    return pts;
}

// Poly-poly records: polygon count at 24, total points at 28, the counts from
// 32, then the points.
std::optional<std::vector<QPolygonF>> polyPolyPoints(Bytes r, bool small) {
    if (!r.has(0, 32)) return std::nullopt;
    const uint64_t polys = r.u32(24), total = r.u32(28), each = small ? 4 : 8;
    // This also keeps ptsAt within the record, so the subtraction in the next check cannot wrap.
    if (polys > (r.size() - 32) / 4) return std::nullopt;
    const uint64_t ptsAt = 32 + polys * 4;
    if (total > (r.size() - ptsAt) / each) return std::nullopt;
    std::vector<QPolygonF> out;
    // Empty polygons are dropped, so there can be no more results than points, however many counts
    // the record lists.
    out.reserve(size_t(std::min(polys, total)));
    uint64_t used = 0;
    for (uint64_t p = 0; p < polys; ++p) {
        const uint64_t count = r.u32(size_t(32 + p * 4));
        // The counts together may not exceed the total checked above, which keeps each point read
        // inside the record. Comparing with what is left, not adding first, avoids any overflow.
        if (count > total - used) return std::nullopt;
        QPolygonF poly;
        poly.reserve(qsizetype(count));
        for (uint64_t i = 0; i < count; ++i) {
            const size_t o = size_t(ptsAt + (used + i) * each);
            poly << (small ? QPointF(r.i16(o), r.i16(o + 2)) : pointL(r, o));
        }
        used += count;
        if (count > 0) out.push_back(std::move(poly)); // empty ones cost memory, draw nothing
    }
    return out;
}

// Reads six floats in the order QTransform takes them: the 2 x 2 part, then the shift. Values that
// are not finite or exceed 1e7 either way reject the whole matrix, so one bad record cannot spoil
// all later coordinates.
std::optional<QTransform> xform(Bytes r, size_t off) {
    if (!r.has(off, 24)) return std::nullopt;
    double v[6];
    for (int i = 0; i < 6; ++i) {
        v[i] = r.f32(off + size_t(i) * 4);
        if (!std::isfinite(v[i]) || std::fabs(v[i]) > 1e7) return std::nullopt;
    }
    return QTransform(v[0], v[1], v[2], v[3], v[4], v[5]);
}

// A DIB given by offsets and sizes inside the record.
QImage recordDib(Bytes r, size_t at) {
    const uint32_t offBmi = r.u32(at), cbBmi = r.u32(at + 4), offBits = r.u32(at + 8),
                   cbBits = r.u32(at + 12);
    // Both ranges come from the file and must lie inside this record. Callers get a null image
    // when they do not, or when there is no header at all.
    if (cbBmi == 0 || !r.has(offBmi, cbBmi) || !r.has(offBits, cbBits)) return {};
    return decodeDib(r.sub(offBmi, cbBmi), r.sub(offBits, cbBits));
}

// off is where the LOGFONTW begins. The caller makes sure that its 92 bytes are there: 28 of fixed
// fields and 32 UTF-16 units of face name.
FontSpec logFontW(Bytes r, size_t off) {
    FontSpec f;
    f.height = r.i32(off);
    f.escapement = r.i32(off + 8);
    f.weight = r.i32(off + 16);
    f.italic = r.u8(off + 20);
    f.underline = r.u8(off + 21);
    f.strikeOut = r.u8(off + 22);
    QString face;
    for (size_t i = 0; i < 32; ++i) {
        const uint16_t c = r.u16(off + 28 + i * 2);
        // A shorter name ends at a zero; one that fills all 32 units has none, so the loop bound
        // ends it.
        if (c == 0) break;
        face += QChar(c);
    }
    f.face = face;
    return f;
}

// The top bit marks a stock object, which has no slot in the file's own table; the remaining bits
// are its number. 0x80000005 selects stock object 5, while 5 selects table entry 5.
void selectHandle(Player& pl, uint32_t h) {
    if (h & 0x80000000u)
        pl.selectStock(h & 0x7fffffffu);
    else
        pl.selectObject(int(h));
}

void extTextOut(Player& pl, Bytes r, bool wide) {
    if (!r.has(0, 76)) return;
    const QPointF ref = pointL(r, 36);
    const uint32_t n = r.u32(44), offString = r.u32(48), options = r.u32(52);
    const QRectF rect = rectL(r, 56);
    const uint32_t offDx = r.u32(72);
    // Longer strings are cut here, so the bounds check and both loops below work with at most
    // MaxTextChars characters.
    const size_t count = std::min<size_t>(n, MaxTextChars);
    // A string outside the record is replaced by an empty one, but the call is still made, as the
    // options and the rectangle may matter without any text.
    if (!r.has(offString, count * (wide ? 2 : 1))) {
        pl.text(ref, QString(), {}, options, rect);
        return;
    }
    QString s;
    s.reserve(qsizetype(count));
    // Narrow text is widened byte by byte, so 0xE9 becomes U+00E9; no code page is applied.
    for (size_t i = 0; i < count; ++i)
        s += wide ? QChar(r.u16(offString + i * 2)) : QChar(char16_t(r.u8(offString + i)));
    std::vector<double> dx;
    // The advances are optional. When they are absent or do not fit, dx stays empty and the text
    // is passed on without them.
    if (offDx != 0 && r.has(offDx, count * 4)) {
        dx.reserve(count);
        for (size_t i = 0; i < count; ++i)
            dx.push_back(r.i32(offDx + i * 4));
    }
    pl.text(ref, s, dx, options, rect);
}

void record(Player& pl, uint32_t type, Bytes r) {
    const size_t size = r.size();
    // Tests the length from the start of the record, so need(12) covers type, size and one 32-bit
    // field. A record too short for its type is ignored, and play goes on with the next.
    auto need = [&](size_t n) { return size >= n; };
    switch (type) {
    // Types 85 to 91 repeat 2 to 8 with 16-bit points, so each pair shares a branch and the type
    // picks the point size.
    case 2: // POLYBEZIER
    case 85:
        if (auto p = polyPoints(r, type == 85)) pl.polybezier(*p, false);
        break;
    case 3: // POLYGON
    case 86:
        if (auto p = polyPoints(r, type == 86)) pl.polygon(*p);
        break;
    case 4: // POLYLINE
    case 87:
        if (auto p = polyPoints(r, type == 87)) pl.polyline(*p);
        break;
    case 5: // POLYBEZIERTO
    case 88:
        if (auto p = polyPoints(r, type == 88)) pl.polybezier(*p, true);
        break;
    case 6: // POLYLINETO
    case 89:
        if (auto p = polyPoints(r, type == 89)) pl.polylineTo(*p);
        break;
    case 7: // POLYPOLYLINE
    case 90:
        if (auto p = polyPolyPoints(r, type == 90)) pl.polyPolyline(*p);
        break;
    case 8: // POLYPOLYGON
    case 91:
        if (auto p = polyPolyPoints(r, type == 91)) pl.polyPolygon(*p);
        break;
    case 9: // SETWINDOWEXTEX
        if (need(16)) pl.dc.winExt = pointL(r, 8);
        break;
    case 10: // SETWINDOWORGEX
        if (need(16)) pl.dc.winOrg = pointL(r, 8);
        break;
    case 11: // SETVIEWPORTEXTEX
        if (need(16)) pl.dc.vpExt = pointL(r, 8);
        break;
    case 12: // SETVIEWPORTORGEX
        if (need(16)) pl.dc.vpOrg = pointL(r, 8);
        break;
    case 15: // SETPIXELV
        if (need(20)) pl.setPixel(pointL(r, 8), colorRef(r.u32(16)));
        break;
    case 17: // SETMAPMODE
        if (need(12)) pl.dc.mapMode = int(r.u32(8));
        break;
    case 18: // SETBKMODE
        if (need(12)) pl.dc.bkOpaque = r.u32(8) == 2;
        break;
    case 19: // SETPOLYFILLMODE
        if (need(12)) pl.dc.winding = r.u32(8) == 2;
        break;
    case 22: // SETTEXTALIGN
        if (need(12)) pl.dc.textAlign = r.u32(8);
        break;
    case 24: // SETTEXTCOLOR
        if (need(12)) pl.dc.textColor = colorRef(r.u32(8));
        break;
    case 25: // SETBKCOLOR
        if (need(12)) pl.dc.bkColor = colorRef(r.u32(8));
        break;
    case 26: // OFFSETCLIPRGN
        if (need(16)) pl.offsetClip(pointL(r, 8));
        break;
    case 27: // MOVETOEX
        if (need(16)) pl.moveTo(pointL(r, 8));
        break;
    case 29: // EXCLUDECLIPRECT
        if (need(24)) pl.excludeClip(rectL(r, 8));
        break;
    case 30: // INTERSECTCLIPRECT
        if (need(24)) pl.intersectClip(rectL(r, 8));
        break;
    case 31: // SCALEVIEWPORTEXTEX
    case 32: // SCALEWINDOWEXTEX
        if (need(24)) {
            const double xd = r.i32(12), yd = r.i32(20);
            // A zero divisor leaves the extent as it was.
            if (xd == 0 || yd == 0) break;
            QPointF& ext = type == 31 ? pl.dc.vpExt : pl.dc.winExt;
            // Each axis is multiplied by its own fraction: an x extent of 100 scaled by 3 over 2
            // becomes 150. Working in doubles keeps fractions that repeated scaling would
            // otherwise lose.
            ext = QPointF(ext.x() * r.i32(8) / xd, ext.y() * r.i32(16) / yd);
        }
        break;
    case 33:
        pl.saveDc();
        break;
    case 34: // RESTOREDC
        // Read as signed, since metafiles use negative numbers to count back from the latest save.
        if (need(12)) pl.restoreDc(r.i32(8));
        break;
    case 35: // SETWORLDTRANSFORM
        if (auto t = xform(r, 8)) pl.dc.world = *t;
        break;
    case 36: // MODIFYWORLDTRANSFORM
        if (need(36)) {
            const auto t = xform(r, 8);
            // Mode 1 resets and does not look at the matrix, so it works even when xform refused
            // it. The other modes leave the world transform alone in that case.
            switch (r.u32(32)) {
            case 1:
                pl.dc.world = QTransform();
                break;
            case 2:
                // In Qt the left factor is applied first. Mode 2 therefore puts the new transform
                // before the current one, and mode 3 puts it after; swapping them would, for
                // example, scale a shift that should stay unscaled.
                if (t) pl.dc.world = *t * pl.dc.world;
                break;
            case 3:
                if (t) pl.dc.world = pl.dc.world * *t;
                break;
            case 4:
                if (t) pl.dc.world = *t;
                break;
            default:
                break;
            }
        }
        break;
    case 37: // SELECTOBJECT
        if (need(12)) selectHandle(pl, r.u32(8));
        break;
    case 38: // CREATEPEN
        if (need(28))
            pl.putObject(int(r.u32(8)), PenSpec{r.u32(12), double(r.i32(16)), colorRef(r.u32(24))});
        break;
    case 95: // EXTCREATEPEN
        if (need(52)) {
            PenSpec pen{r.u32(28), double(r.u32(32)), colorRef(r.u32(40))};
            // Style 5 is the null pen. The low four bits hold the line style, so the bits for caps
            // and joins above them are kept.
            if (r.u32(36) == 1) pen.style = (pen.style & ~0xfu) | 5; // a null brush draws nothing
            // A user style's dash and gap lengths follow; GDI takes at most 16.
            const uint32_t entries = r.u32(48);
            // Too many entries, or entries past the end of the record, give a pen without dashes;
            // the pen itself is still stored, so later selections of its handle find it.
            if (entries <= MaxStyleEntries && r.has(52, size_t(entries) * 4))
                for (uint32_t i = 0; i < entries; ++i)
                    pen.dashes.push_back(r.u32(52 + size_t(i) * 4));
            pl.putObject(int(r.u32(8)), pen);
        }
        break;
    case 39: // CREATEBRUSHINDIRECT
        if (need(24)) {
            BrushSpec b;
            const uint32_t style = r.u32(12);
            b.style = style == 1   ? BrushSpec::Null
                      : style == 2 ? BrushSpec::Hatched
                                   : BrushSpec::Solid;
            b.color = colorRef(r.u32(16));
            b.hatch = int(r.u32(20));
            pl.putObject(int(r.u32(8)), b);
        }
        break;
    case 93: // CREATEMONOBRUSH
    case 94: // CREATEDIBPATTERNBRUSHPT
        if (need(32)) {
            BrushSpec b;
            b.style = BrushSpec::Pattern;
            // Field 12 says how the colour table is to be read; 0 means plain RGB entries. Other
            // values, and bitmaps that do not decode, end up as the solid grey brush below, so
            // that the handle is filled all the same.
            if (r.u32(12) == 0) b.pattern = recordDib(r, 16);
            if (b.pattern.isNull()) b = BrushSpec{BrushSpec::Solid, Qt::gray, 0, {}};
            pl.putObject(int(r.u32(8)), b);
        }
        break;
    case 82: // EXTCREATEFONTINDIRECTW
        if (need(12 + 92)) pl.putObject(int(r.u32(8)), logFontW(r, 12));
        break;
    case 49: // CREATEPALETTE
        // The colours are not read, but the handle is taken in the table, as the file counts it
        // among its objects.
        if (need(12)) pl.putObject(int(r.u32(8)), std::monostate{});
        break;
    case 40: // DELETEOBJECT
        if (need(12)) pl.deleteObject(int(r.u32(8)));
        break;
    case 41: // ANGLEARC
        if (need(28)) {
            const QPointF c = pointL(r, 8);
            const double radius = r.u32(16), a = r.f32(20), sweep = r.f32(24);
            // Infinite or NaN angles would reach cos and sin, and a huge radius would give a box
            // far outside any picture, so such a record is dropped whole.
            if (!std::isfinite(a) || !std::isfinite(sweep) || radius > 1e9) break;
            const QRectF box(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
            QPainterPath lp;
            // The record asks for a line from the current point to the start of the arc. Angles
            // run counterclockwise while y grows downwards, hence the minus: with centre (100,
            // 100), radius 50 and angle 90 the start is (100, 50), above the centre.
            pl.lineTo(QPointF(c.x() + radius * std::cos(a * M_PI / 180),
                              c.y() - radius * std::sin(a * M_PI / 180)));
            const bool cw = pl.dc.clockwise;
            // The sign of the sweep decides the direction here, not the direction set by record
            // 57, so the flag is changed for this one arc and put back afterwards.
            pl.dc.clockwise = sweep < 0;
            const double e = (a + sweep) * M_PI / 180;
            // With no sweep, start and end coincide and the arc is left out; the line above is
            // still drawn.
            if (std::fabs(sweep) > 0)
                pl.arc(box, pl.dc.cur,
                       QPointF(c.x() + radius * std::cos(e), c.y() - radius * std::sin(e)),
                       Player::ArcKind::ArcTo);
            pl.dc.clockwise = cw;
        }
        break;
    case 42: // ELLIPSE
        if (need(24)) pl.ellipse(rectL(r, 8));
        break;
    case 43: // RECTANGLE
        if (need(24)) pl.rectangle(rectL(r, 8));
        break;
    case 44: // ROUNDRECT
        if (need(32)) pl.roundRect(rectL(r, 8), QSizeF(r.i32(24), r.i32(28)));
        break;
    case 45: // ARC
    case 46: // CHORD
    case 47: // PIE
    case 55: // ARCTO
        // All four kinds share one layout: the box of the full ellipse at 8, then a point each for
        // the start and the end of the arc.
        if (need(40))
            pl.arc(rectL(r, 8), pointL(r, 24), pointL(r, 32),
                   type == 45   ? Player::ArcKind::Arc
                   : type == 46 ? Player::ArcKind::Chord
                   : type == 47 ? Player::ArcKind::Pie
                                : Player::ArcKind::ArcTo);
        break;
    case 54: // LINETO
        if (need(16)) pl.lineTo(pointL(r, 8));
        break;
    case 57: // SETARCDIRECTION
        if (need(12)) pl.dc.clockwise = r.u32(8) == 2;
        break;
    case 59:
        pl.beginPath();
        break;
    case 60:
        pl.endPath();
        break;
    case 61:
        pl.closeFigure();
        break;
    case 62:
        // The two flags are fill and stroke: 62 fills, 63 does both and 64 strokes.
        pl.fillPath(true, false);
        break;
    case 63:
        pl.fillPath(true, true);
        break;
    case 64:
        pl.fillPath(false, true);
        break;
    case 67: // SELECTCLIPPATH
        if (need(12)) pl.selectClipPath(int(r.u32(8)));
        break;
    case 68:
        pl.abortPath();
        break;
    case 71: // FILLRGN
    case 74: // PAINTRGN
        // Region rectangles are in device units; drawn as a clip-free fill.
        break;
    case 75: // EXTSELECTCLIPRGN
        if (need(16)) {
            const uint32_t cb = r.u32(8), mode = r.u32(12);
            std::vector<QRectF> rects;
            if (cb >= 32 && r.has(16, cb)) {
                const Bytes rgn = r.sub(16, cb);
                const uint64_t n = rgn.u32(8);
                // Leaves the switch with the clip unchanged. A cb of 64 has room for (64 - 32) /
                // 16 = 2 rectangles.
                if (n > (cb - 32) / 16) break;
                if (n > 1024) // a region of many bands: its bounding rectangle
                    rects.push_back(rectL(rgn, 16));
                else
                    for (uint64_t i = 0; i < n; ++i)
                        rects.push_back(rectL(rgn, size_t(32 + i * 16)));
                if (rects.empty()) {
                    // An empty region clips everything away.
                    rects.push_back(QRectF(-1e6, -1e6, 0.0, 0.0));
                }
            }
            pl.clipRegion(rects, int(mode));
        }
        break;
    case 76: // BITBLT
        if (need(100)) {
            const QRectF dest(r.i32(24), r.i32(28), r.i32(32), r.i32(36));
            const QImage img = recordDib(r, 84);
            // This record never scales, so the source takes its width and height from the
            // destination.
            pl.drawImage(img, dest, QRectF(r.i32(44), r.i32(48), dest.width(), dest.height()),
                         r.u32(40));
        } else if (need(44)) {
            pl.patBlt(QRectF(r.i32(24), r.i32(28), r.i32(32), r.i32(36)), r.u32(40));
        }
        break;
    case 77:  // STRETCHBLT
    case 114: // ALPHABLEND
    case 116: // TRANSPARENTBLT
        if (need(108)) {
            const QRectF dest(r.i32(24), r.i32(28), r.i32(32), r.i32(36));
            const QImage img = recordDib(r, 84);
            // Field 40 holds a raster operation in STRETCHBLT alone; the other two types use it
            // differently, so they are given the code for a plain copy.
            pl.drawImage(img, dest, QRectF(r.i32(44), r.i32(48), r.i32(100), r.i32(104)),
                         type == 77 ? r.u32(40) : 0x00CC0020);
        } else if (need(44) && type == 77) {
            pl.patBlt(QRectF(r.i32(24), r.i32(28), r.i32(32), r.i32(36)), r.u32(40));
        }
        break;
    case 80: // SETDIBITSTODEVICE
        if (need(76)) {
            const QImage img = recordDib(r, 48);
            if (img.isNull()) break;
            const double w = r.i32(40), h = r.i32(44);
            // The source y counts from the bottom of an upright DIB.
            const double sy = img.height() - r.i32(36) - h;
            pl.drawImage(img, QRectF(r.i32(24), r.i32(28), w, h), QRectF(r.i32(32), sy, w, h),
                         0x00CC0020);
        }
        break;
    case 81: // STRETCHDIBITS
        if (need(80)) {
            const QImage img = recordDib(r, 48);
            const QRectF dest(r.i32(24), r.i32(28), r.i32(72), r.i32(76));
            // Without a usable bitmap the operation is still run as a pattern fill over the
            // destination.
            if (img.isNull()) {
                pl.patBlt(dest, r.u32(68));
                break;
            }
            const double w = r.i32(40), h = r.i32(44);
            const double sy = img.height() - r.i32(36) - h;
            pl.drawImage(img, dest, QRectF(r.i32(32), sy, w, h), r.u32(68));
        }
        break;
    case 83:
        extTextOut(pl, r, false);
        break;
    case 84:
        extTextOut(pl, r, true);
        break;
    default:
        break; // comments (EMF+ among them), palettes and the rest
    }
}

} // namespace

// device is the area to show in the reference device's pixels, the units that playEmf maps from;
// pixels is the natural size at 96 dpi. Nothing is returned for a damaged header or when neither
// the frame nor the bounds enclose an area.
std::optional<Frame> emfFrame(Bytes d) {
    if (!d.has(0, 88) || d.u32(0) != 1 || d.u32(40) != EmfSignature) return std::nullopt;
    const uint32_t headerSize = d.u32(4);
    if (headerSize < 88 || !d.has(0, headerSize)) return std::nullopt;
    const double devW = d.i32(72), devH = d.i32(76), mmW = d.i32(80), mmH = d.i32(84);
    // Used when the header gives no usable device size: 96 dpi, about 3.78 pixels a millimetre.
    double pxX = 96 / 25.4, pxY = 96 / 25.4;
    if (devW > 0 && devH > 0 && mmW > 0 && mmH > 0) pxX = devW / mmW, pxY = devH / mmH;
    const double l = d.i32(24), t = d.i32(28), r = d.i32(32), b = d.i32(36);
    Frame f;
    if (r > l && b > t) {
        // The frame is in hundredths of a millimetre.
        f.device = QRectF(l * pxX / 100, t * pxY / 100, (r - l) * pxX / 100, (b - t) * pxY / 100);
        // A frame 2540 units wide is 25.4 mm, so 96 pixels here; on a device with 4 pixels a
        // millimetre the same width is 2540 * 4 / 100 = 101.6 device units.
        f.pixels = QSizeF((r - l) / 100 / 25.4 * 96, (b - t) / 100 / 25.4 * 96);
    } else {
        // An empty frame falls back to the bounds, which are already in device pixels. They are
        // divided by the density to get millimetres: 400 pixels at 4 a millimetre are 100 mm,
        // about 378 pixels at 96 dpi.
        const double bl = d.i32(8), bt = d.i32(12), br = d.i32(16), bb = d.i32(20);
        if (!(br > bl && bb > bt)) return std::nullopt;
        f.device = QRectF(bl, bt, br - bl, bb - bt);
        f.pixels = QSizeF((br - bl) / pxX / 25.4 * 96, (bb - bt) / pxY / 25.4 * 96);
    }
    return f;
}

bool playEmf(Bytes d, QImage& image, const std::atomic<bool>* stop) {
    const auto f = emfFrame(d);
    if (!f) return false;
    Player pl(image, true, stop);
    const double devW = d.i32(72), devH = d.i32(76), mmW = d.i32(80), mmH = d.i32(84);
    if (devW > 0 && devH > 0 && mmW > 0 && mmH > 0)
        pl.pxPerMmX = devW / mmW, pl.pxPerMmY = devH / mmH;
    // The shift comes first, in device units, and moves the corner of the frame to the origin; the
    // scale then stretches the frame over the whole image, each axis by its own factor.
    pl.deviceToImage = QTransform::fromTranslate(-f->device.x(), -f->device.y()) *
                       QTransform::fromScale(image.width() / f->device.width(),
                                             image.height() / f->device.height());
    pl.setTableSize(d.u16(56)); // the header's handle count
    // Starts after the header record, whose length varies; emfFrame has checked that it fits.
    size_t off = d.u32(4);
    // Each turn needs the eight bytes of type and size. The record limit bounds the work for files
    // made of very many tiny records, and canDraw is asked before each one so that play can end
    // early.
    for (int64_t n = 0; n < MaxRecords && d.has(off, 8) && pl.canDraw(); ++n) {
        const uint32_t type = d.u32(off), size = d.u32(off + 4);
        // A size below 8 could not even cover its own type and size, and a size of 0 would keep
        // off in the same place.
        if (size < 8 || !d.has(off, size)) break; // damaged: what was drawn stays
        if (type == 14) break;                    // EOF
        record(pl, type, d.sub(off, size));
        off += size;
    }
    // A picture that ends early through damage still counts as played; a refusal by the player
    // does not.
    return !pl.refused();
}

} // namespace photo::metafile
