// Windows metafiles: an optional placeable header (key 0x9AC6CDD7, the
// bounding box and units per inch), the metafile header, then records of a
// size in 16-bit words, a function number and 16-bit parameters, several of
// them stored last to first. A record whose size does not fit in the bytes
// left ends the picture there; an unknown record is skipped by its size.

#include "photo/codecs/metafile/metafile.h"
#include "photo/codecs/metafile/player.h"

namespace photo::metafile {

namespace {

constexpr uint32_t PlaceableKey = 0x9AC6CDD7;
// A longer string is cut to this length rather than dropped.
constexpr size_t MaxTextChars = 8192;

// Offset of the metafile header: after the placeable header, or at 0.
std::optional<size_t> headerAt(Bytes d) {
    // The placeable header takes 22 bytes. On a view shorter than 4 bytes u32 yields 0, which is
    // not the key, so the offset stays 0 and the range check below refuses it.
    const size_t h = d.u32(0) == PlaceableKey ? 22 : 0;
    if (!d.has(h, 18)) return std::nullopt;
    const uint16_t type = d.u16(h), words = d.u16(h + 2), version = d.u16(h + 4);
    // The header states its own length in 16-bit words, so 9 matches the 18 bytes checked above.
    if ((type != 1 && type != 2) || words != 9 || (version != 0x100 && version != 0x300))
        return std::nullopt;
    return h;
}

// Runs over the records, calling f(function, record bytes) until the end
// record, the first damaged record or the record limit.
template <typename F> void eachRecord(Bytes d, size_t h, F&& f) {
    size_t off = h + 18;
    for (int64_t n = 0; n < MaxRecords && d.has(off, 6); ++n) {
        // Widened before doubling: a size of 0x80000000 words would wrap to 0 in 32 bits.
        const uint64_t bytes = uint64_t(d.u32(off)) * 2;
        const uint16_t func = d.u16(off + 4);
        // A record is at least its own 6 bytes of size and function. Without that test a size of 0
        // would leave `off` in place and repeat the same record up to MaxRecords.
        if (bytes < 6 || !d.has(off, size_t(bytes))) break;
        if (func == 0) break;
        // The callback ends the run by returning false: wmfFrame once it has an extent, playWmf
        // once the player can draw no more.
        if (!f(func, d.sub(off, size_t(bytes)))) break;
        off += size_t(bytes);
    }
}

// `at` is a byte offset in the record, not a parameter index. The words 50, 100, 10, 20 give left
// 20, top 10, right 100, bottom 50. The box is not normalised, so swapped corners give a negative
// width or height.
QRectF boxOf(Bytes r, size_t at) {
    // bottom, right, top, left
    return QRectF(QPointF(r.i16(at + 6), r.i16(at + 4)), QPointF(r.i16(at + 2), r.i16(at)));
}

// Reads n pairs of x and y, starting at byte `countAt`. Unlike the single points in other records,
// x comes first here.
std::optional<QPolygonF> points(Bytes r, size_t countAt, size_t n) {
    // Dividing the bytes left avoids overflow in n * 4, and the min keeps the subtraction from
    // wrapping when `countAt` lies past the end. A 20-byte record with points from byte 8 has room
    // for 12 / 4 = 3. The test comes before reserve, so a false count allocates nothing.
    if (n > (r.size() - std::min(r.size(), countAt)) / 4) return std::nullopt;
    QPolygonF pts;
    pts.reserve(qsizetype(n));
    for (size_t i = 0; i < n; ++i)
        pts << QPointF(r.i16(countAt + i * 4), r.i16(countAt + i * 4 + 2));
    return pts;
}

// Offsets count from the record's start, so the font structure begins at 6. The words at 8 (width)
// and 12 (orientation) are not read.
FontSpec logFont(Bytes r) {
    FontSpec f;
    f.height = r.i16(6);
    f.escapement = r.i16(10);
    f.weight = r.i16(14);
    f.italic = r.u8(16);
    f.underline = r.u8(17);
    f.strikeOut = r.u8(18);
    QByteArray face;
    // The caller guarantees only 24 bytes, so the name may be short or absent: it ends at a zero
    // byte, after 32 bytes or with the record.
    for (size_t i = 24; i < 24 + 32 && r.has(i, 1); ++i) {
        if (r.u8(i) == 0) break;
        face.append(char(r.u8(i)));
    }
    f.face = QString::fromLatin1(face);
    return f;
}

QString latin1(Bytes r, size_t at, size_t n) {
    // Cut before the range check, so a count of 10000 needs only 8192 bytes to be present.
    n = std::min(n, MaxTextChars);
    if (!r.has(at, n)) return {};
    return QString::fromLatin1(reinterpret_cast<const char*>(r.data() + at), qsizetype(n));
}

// Carries out one record. Parameter i is the signed word at byte 6 + 2i, and as arguments are
// mostly stored last to first, p(0) is usually the last one. A drawing or state record too short
// for its parameters is ignored, but a short create record still takes a table slot, because later
// records name objects by slot number.
void record(Player& pl, uint16_t func, Bytes r) {
    const size_t size = r.size();
    auto need = [&](size_t params) { return size >= 6 + params * 2; };
    auto p = [&](size_t i) { return r.i16(6 + i * 2); };
    switch (func) {
    case 0x0102: // SETBKMODE
        if (need(1)) pl.dc.bkOpaque = p(0) == 2;
        break;
    case 0x0106: // SETPOLYFILLMODE
        if (need(1)) pl.dc.winding = p(0) == 2;
        break;
    case 0x0201: // SETBKCOLOR
        if (need(2)) pl.dc.bkColor = colorRef(r.u32(6));
        break;
    case 0x0209: // SETTEXTCOLOR
        if (need(2)) pl.dc.textColor = colorRef(r.u32(6));
        break;
    case 0x012E: // SETTEXTALIGN
        if (need(1)) pl.dc.textAlign = r.u16(6);
        break;
    case 0x020B: // SETWINDOWORG
        // y is stored before x, here and in the other records that carry a single point.
        if (need(2)) pl.dc.winOrg = QPointF(p(1), p(0));
        break;
    case 0x020C: // SETWINDOWEXT
        if (need(2)) pl.dc.winExt = QPointF(p(1), p(0));
        break;
    case 0x020F: // OFFSETWINDOWORG
        if (need(2)) pl.dc.winOrg += QPointF(p(1), p(0));
        break;
    case 0x0410: // SCALEWINDOWEXT
        // The words are y divisor, y factor, x divisor, x factor; a zero divisor leaves the extent
        // alone. With 2, 1, 4, 3 an extent of 1000 x 500 becomes 750 x 250.
        if (need(4) && p(0) != 0 && p(2) != 0)
            pl.dc.winExt = QPointF(pl.dc.winExt.x() * p(3) / p(2), pl.dc.winExt.y() * p(1) / p(0));
        break;
    case 0x0213: // LINETO
        if (need(2)) pl.lineTo(QPointF(p(1), p(0)));
        break;
    case 0x0214: // MOVETO
        if (need(2)) pl.moveTo(QPointF(p(1), p(0)));
        break;
    case 0x0415: // EXCLUDECLIPRECT
        if (need(4)) pl.excludeClip(boxOf(r, 6));
        break;
    case 0x0416: // INTERSECTCLIPRECT
        if (need(4)) pl.intersectClip(boxOf(r, 6));
        break;
    case 0x0418: // ELLIPSE
        if (need(4)) pl.ellipse(boxOf(r, 6));
        break;
    case 0x041B: // RECTANGLE
        if (need(4)) pl.rectangle(boxOf(r, 6));
        break;
    case 0x061C: // ROUNDRECT
        // The corner's height and width take the first two words, which moves the box to byte 10.
        if (need(6)) pl.roundRect(boxOf(r, 10), QSizeF(p(1), p(0)));
        break;
    case 0x0817: // ARC
    case 0x081A: // PIE
    case 0x0830: // CHORD
        // End point, start point, then the box: the two points fill four words, so the box starts
        // at byte 14.
        if (need(8))
            pl.arc(boxOf(r, 14), QPointF(p(3), p(2)), QPointF(p(1), p(0)),
                   func == 0x0817   ? Player::ArcKind::Arc
                   : func == 0x081A ? Player::ArcKind::Pie
                                    : Player::ArcKind::Chord);
        break;
    case 0x0324: // POLYGON
    case 0x0325: // POLYLINE
        if (need(1)) {
            if (auto pts = points(r, 8, r.u16(6))) {
                if (func == 0x0324)
                    pl.polygon(*pts);
                else
                    pl.polyline(*pts);
            }
        }
        break;
    case 0x0538: // POLYPOLYGON
        if (need(1)) {
            const size_t polys = r.u16(6);
            // All the counts come first, then all the points. For polygons of 3 and 4 points the
            // counts are at 8 and 10, the first points at 12 and the second at 12 + 3 * 4 = 24.
            if (!r.has(8, polys * 2)) break;
            size_t at = 8 + polys * 2;
            std::vector<QPolygonF> out;
            for (size_t i = 0; i < polys; ++i) {
                const size_t n = r.u16(8 + i * 2);
                auto pts = points(r, at, n);
                // One list that runs past the record drops all its polygons; nothing has been
                // drawn yet.
                if (!pts) return;
                out.push_back(std::move(*pts));
                at += n * 4;
            }
            pl.polyPolygon(out);
        }
        break;
    // SAVEDC carries no parameters, so there is no size to check.
    case 0x001E:
        pl.saveDc();
        break;
    case 0x0127: // RESTOREDC
        if (need(1)) pl.restoreDc(p(0));
        break;
    case 0x012D: // SELECTOBJECT
        if (need(1)) pl.selectObject(r.u16(6));
        break;
    case 0x01F0: // DELETEOBJECT
        if (need(1)) pl.deleteObject(r.u16(6));
        break;
    case 0x02FA: // CREATEPENINDIRECT
        // The width is stored as an x and y pair, of which only x is read; the colour follows at
        // byte 12.
        if (need(5))
            pl.putFirstFree(PenSpec{r.u16(6), double(p(1)), colorRef(r.u32(12))});
        else
            pl.putFirstFree(std::monostate{});
        break;
    case 0x02FC: // CREATEBRUSHINDIRECT
        if (need(4)) {
            BrushSpec b;
            const uint16_t style = r.u16(6);
            // Any style other than 1 and 2 falls back to a solid brush of the record's colour.
            b.style = style == 1   ? BrushSpec::Null
                      : style == 2 ? BrushSpec::Hatched
                                   : BrushSpec::Solid;
            b.color = colorRef(r.u32(8));
            b.hatch = r.u16(12);
            pl.putFirstFree(b);
        } else {
            pl.putFirstFree(std::monostate{});
        }
        break;
    case 0x0142: // DIBCREATEPATTERNBRUSH
        if (need(2)) {
            BrushSpec b;
            b.style = BrushSpec::Pattern;
            // Word 8 says how the colour table is meant; only 0, plain RGB entries, is decoded.
            // Otherwise, or when decoding fails, the pattern stays null and solid gray takes its
            // place.
            if (r.u16(8) == 0) b.pattern = decodePackedDib(r.sub(10, size - 10));
            if (b.pattern.isNull()) b = BrushSpec{BrushSpec::Solid, Qt::gray, 0, {}};
            pl.putFirstFree(b);
        } else {
            pl.putFirstFree(std::monostate{});
        }
        break;
    case 0x02FB: // CREATEFONTINDIRECT
        if (need(9))
            pl.putFirstFree(logFont(r));
        else
            pl.putFirstFree(std::monostate{});
        break;
    case 0x00F7: // CREATEPALETTE
    case 0x01F9: // CREATEPATTERNBRUSH
    case 0x06FF: // CREATEREGION
        // Nothing is drawn with these, but each must fill a slot or the objects created after it
        // would get the wrong numbers.
        pl.putFirstFree(std::monostate{});
        break;
    case 0x0521: // TEXTOUT
        if (need(1)) {
            const size_t n = r.u16(6);
            // The string is padded to an even length: 5 characters take 6 bytes, so y is at 14 and
            // x at 16.
            const size_t at = 8 + ((n + 1) & ~size_t(1));
            if (!r.has(at, 4)) break;
            pl.text(QPointF(r.i16(at + 2), r.i16(at)), latin1(r, 8, n), {}, 0, {});
        }
        break;
    case 0x0A32: // EXTTEXTOUT
        if (need(4)) {
            const QPointF ref(p(1), p(0));
            const size_t n = r.u16(10);
            const uint16_t options = r.u16(12);
            size_t at = 14;
            QRectF rect;
            // Either rectangle option puts 8 bytes before the string, moving it from 14 to 22.
            // This rectangle is stored left, top, right, bottom, so boxOf does not fit.
            if (options & 6) {
                if (!need(8)) break;
                rect = QRectF(QPointF(r.i16(14), r.i16(16)), QPointF(r.i16(18), r.i16(20)));
                at = 22;
            }
            const QString s = latin1(r, at, n);
            std::vector<double> dx;
            // Found from the declared count, not from s.size(), which is smaller when the text was
            // cut.
            const size_t dxAt = at + ((n + 1) & ~size_t(1));
            // Advances are optional and taken for all the characters or for none.
            if (!s.isEmpty() && r.has(dxAt, size_t(s.size()) * 2))
                for (qsizetype i = 0; i < s.size(); ++i)
                    dx.push_back(r.i16(dxAt + size_t(i) * 2));
            pl.text(ref, s, dx, options, rect);
        }
        break;
    case 0x0F43: // STRETCHDIB
        if (need(11)) {
            const QImage img = decodePackedDib(r.sub(28, size - 28));
            const QRectF dest(p(10), p(9), p(8), p(7));
            if (img.isNull() || r.u16(10) != 0) {
                pl.patBlt(dest, r.u32(6));
                break;
            }
            const double h = p(3);
            // The source y counts from the bottom of the bitmap, while QImage counts from the top.
            // In an image 100 high, y 10 and height 30 give a top of 100 - 10 - 30 = 60.
            pl.drawImage(img, dest, QRectF(p(6), img.height() - p(5) - h, p(4), h), r.u32(6));
        }
        break;
    case 0x0B41: // DIBSTRETCHBLT
    case 0x0940: // DIBBITBLT
        // The function's high byte is its parameter count, and 3 more words hold size and
        // function. A record of just that length has no room for a bitmap: 28 bytes for 0x0B41, 24
        // for 0x0940.
        if (size == size_t((func >> 8) + 3) * 2) {
            // No bitmap: the destination is the last four parameters.
            pl.patBlt(QRectF(r.i16(size - 2), r.i16(size - 4), r.i16(size - 6), r.i16(size - 8)),
                      r.u32(6));
        } else if (func == 0x0B41 && need(10)) {
            const QImage img = decodePackedDib(r.sub(26, size - 26));
            pl.drawImage(img, QRectF(p(9), p(8), p(7), p(6)), QRectF(p(5), p(4), p(3), p(2)),
                         r.u32(6));
        } else if (func == 0x0940 && need(8)) {
            const QImage img = decodePackedDib(r.sub(22, size - 22));
            // This record has no source size of its own, so the destination's width and height
            // serve for both.
            pl.drawImage(img, QRectF(p(7), p(6), p(5), p(4)), QRectF(p(3), p(2), p(5), p(4)),
                         r.u32(6));
        }
        break;
    case 0x061D: // PATBLT
        if (need(6)) pl.patBlt(QRectF(p(5), p(4), p(3), p(2)), r.u32(6));
        break;
    case 0x041F: // SETPIXEL
        if (need(4)) pl.setPixel(QPointF(p(3), p(2)), colorRef(r.u32(6)));
        break;
    default:
        break; // escapes, palettes, regions and the rest
    }
}

} // namespace

std::optional<Frame> wmfFrame(Bytes d) {
    const auto h = headerAt(d);
    if (!h) return std::nullopt;
    Frame f;
    if (*h == 22) {
        const double l = d.i16(6), t = d.i16(8), r = d.i16(10), b = d.i16(12);
        // Zero units per inch would divide by zero, so 1440 stands in. At 1440, a box 2880 units
        // wide is 2 inches, or 192 pixels.
        const double inch = d.u16(14) == 0 ? 1440 : d.u16(14);
        f.device = QRectF(QPointF(l, t), QPointF(r, b)).normalized();
        f.pixels = f.device.size() * (96.0 / inch);
    } else {
        // Without a placeable header the window the records set is the frame,
        // one unit a pixel.
        QPointF org, ext;
        // Stops at the first extent that is not 0 x 0. The last origin set before it counts; later
        // ones do not move the frame.
        eachRecord(d, *h, [&](uint16_t func, Bytes r) {
            if (func == 0x020B && r.size() >= 10) org = QPointF(r.i16(8), r.i16(6));
            if (func == 0x020C && r.size() >= 10) ext = QPointF(r.i16(8), r.i16(6));
            return ext.isNull();
        });
        // Extents may be negative: origin 0, 0 with extent 100, -50 becomes a frame from y -50 to
        // 0.
        f.device = QRectF(org, QSizeF(ext.x(), ext.y())).normalized();
        f.pixels = f.device.size();
    }
    // Also keeps the divisions by width and height in playWmf away from zero.
    if (f.device.width() < 1 || f.device.height() < 1) return std::nullopt;
    return f;
}

bool playWmf(Bytes d, QImage& image, const std::atomic<bool>* stop) {
    const auto h = headerAt(d);
    const auto f = wmfFrame(d);
    if (!h || !f) return false;
    Player pl(image, false, stop);
    // The window starts as the whole frame, for drawings that set none; window records replace it
    // as they come.
    pl.dc.winOrg = f->device.topLeft();
    pl.dc.winExt = QPointF(f->device.width(), f->device.height());
    // Qt applies the left factor first: move the frame's corner to 0, then scale. For a frame from
    // x 100 to 300 on an image 400 wide, x 200 moves to 100 and scales to 200.
    pl.deviceToImage = QTransform::fromTranslate(-f->device.x(), -f->device.y()) *
                       QTransform::fromScale(image.width() / f->device.width(),
                                             image.height() / f->device.height());
    // The header's object count, needed before the first record because create records look for a
    // free slot.
    pl.setTableSize(d.u16(*h + 10));
    eachRecord(d, *h, [&](uint16_t func, Bytes r) {
        record(pl, func, r);
        return pl.canDraw();
    });
    // A damaged record only ends the loop, so what was drawn before it still counts as a picture.
    return !pl.refused();
}

} // namespace photo::metafile
