#pragma once
// Inside of the metafile renderer: a bounds-checked view of the bytes, the
// device-context state both formats share, and the player that draws GDI
// operations with QPainter. The WMF and EMF readers decode records into calls
// on the player.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <QTransform>
#include <atomic>
#include <cstdint>
#include <optional>
#include <set>
#include <variant>
#include <vector>

namespace photo::metafile {

// A read-only view of bytes. Every read checks its range and yields 0 outside
// it; callers check a record's size before reading its fields, so the zero is
// only a second guard.
class Bytes {
public:
    Bytes() = default;
    Bytes(const uint8_t* p, size_t n) : m_p(p), m_n(n) {}
    size_t size() const { return m_n; }
    const uint8_t* data() const { return m_p; }
    bool has(size_t off, size_t n) const { return off <= m_n && n <= m_n - off; }
    // The sub-view [off, off + n), empty when out of range.
    Bytes sub(size_t off, size_t n) const { return has(off, n) ? Bytes(m_p + off, n) : Bytes(); }
    uint8_t u8(size_t off) const { return has(off, 1) ? m_p[off] : 0; }
    uint16_t u16(size_t off) const {
        return has(off, 2) ? uint16_t(m_p[off] | (m_p[off + 1] << 8)) : 0;
    }
    int16_t i16(size_t off) const { return int16_t(u16(off)); }
    uint32_t u32(size_t off) const {
        return has(off, 4) ? uint32_t(m_p[off]) | (uint32_t(m_p[off + 1]) << 8) |
                                 (uint32_t(m_p[off + 2]) << 16) | (uint32_t(m_p[off + 3]) << 24)
                           : 0;
    }
    int32_t i32(size_t off) const { return int32_t(u32(off)); }
    float f32(size_t off) const;

private:
    const uint8_t* m_p = nullptr;
    size_t m_n = 0;
};

// A DIB (BITMAPINFO header with colour table, and the pixel bits) decoded by
// the BMP reader after a file header is put in front. Null for anything the
// BMP reader refuses, palette-index colour tables and pictures over MaxDibPixels.
constexpr int64_t MaxDibPixels = 64ll * 1024 * 1024;
QImage decodeDib(Bytes info, Bytes bits);
// A packed DIB (header, colour table and bits in one run of bytes).
QImage decodePackedDib(Bytes dib);

QColor colorRef(uint32_t c);

struct PenSpec {
    uint32_t style = 0; // PS_* bits
    double width = 0;   // logical units; 0 is one pixel
    QColor color = Qt::black;
    // PS_USERSTYLE: dash and gap lengths, logical units for a geometric pen,
    // device units for a cosmetic one.
    std::vector<double> dashes = {};
};
struct BrushSpec {
    enum Style { Solid, Null, Hatched, Pattern } style = Solid;
    QColor color = Qt::white;
    int hatch = 0;
    QImage pattern;
};
struct FontSpec {
    double height = 0;  // logical units; negative is the character height
    int escapement = 0; // tenths of a degree
    int weight = 400;
    bool italic = false, underline = false, strikeOut = false;
    QString face;
};
// A table entry: pen, brush, font, or anything else (palettes, regions) that
// only takes up its slot.
using GdiObject = std::variant<std::monostate, PenSpec, BrushSpec, FontSpec>;

// The device context: what SAVEDC keeps and RESTOREDC brings back.
struct Dc {
    PenSpec pen;
    BrushSpec brush;
    FontSpec font;
    QColor textColor = Qt::black;
    QColor bkColor = Qt::white;
    bool bkOpaque = true;
    bool winding = false;
    uint32_t textAlign = 0;
    int mapMode = 1;
    QPointF winOrg{0, 0}, winExt{1, 1}, vpOrg{0, 0}, vpExt{1, 1};
    QTransform world;
    std::optional<QPainterPath> clip; // in image pixels
    QPointF cur;                      // current position, logical
    bool clockwise = false;
};

// Bounds the work one picture may cost. A picture over a bound is refused
// whole: what the budget would cut off is the rest of a drawing that looks
// complete.
constexpr int MaxObjects = 65535;
constexpr int MaxSavedStates = 1024;
constexpr int64_t MaxRecords = 1000000;
// Pixels all drawing operations together may cover, each cut to the picture,
// in pictures' areas: a drawing of ten thousand shapes over the whole picture
// stays far inside. Each operation costs at least OperationCost pixels.
constexpr double AreaBudget = 100000;
constexpr double OperationCost = 64;
// Outlines are counted segment by segment, each segment with its joins
// covering (length + width) x width pixels near the picture: a wide pen along
// many long segments paints the same pixels again and again, and the
// rasteriser pays for every time. One outline may cover StrokeLimit pictures'
// areas, all outlines together StrokeBudget; ten thousand full-picture shapes
// outlined with a pen of 20 pixels cover about 1200.
constexpr double StrokeLimit = 64;
constexpr double StrokeBudget = 2000;

class Player {
public:
    // `stop`, when given, is polled between operations: once set the drawing
    // ends and counts as refused.
    Player(QImage& target, bool emf, const std::atomic<bool>* stop = nullptr);
    ~Player();

    Dc dc;
    // Device units (EMF) or the logical window (WMF) to image pixels.
    QTransform deviceToImage;
    // EMF: reference device pixels per millimetre, for the metric map modes.
    double pxPerMmX = 3.78, pxPerMmY = 3.78;

    // False once a bound is passed or the drawing is stopped: the reader
    // stops there and the picture is refused.
    bool canDraw() const;
    bool refused() const { return !canDraw(); }

    // The whole logical-to-image transform.
    QTransform toImage() const;

    // Object table.
    void setTableSize(int n);
    int tableSize() const { return int(m_objects.size()); }
    bool putObject(int index, GdiObject obj); // false when out of the table
    int putFirstFree(GdiObject obj);          // WMF: lowest free slot, -1 when full
    void selectObject(int index);
    void selectStock(uint32_t stock);
    void deleteObject(int index);

    void saveDc();
    void restoreDc(int relative);

    // Drawing, in logical coordinates.
    void moveTo(QPointF p);
    void lineTo(QPointF p);
    void polyline(const QPolygonF& pts);
    void polylineTo(const QPolygonF& pts);
    void polybezier(const QPolygonF& pts, bool fromCurrent);
    void polygon(const QPolygonF& pts);
    void polyPolygon(const std::vector<QPolygonF>& polys);
    void polyPolyline(const std::vector<QPolygonF>& polys);
    void rectangle(QRectF r);
    void roundRect(QRectF r, QSizeF corner);
    void ellipse(QRectF r);
    enum class ArcKind { Arc, Chord, Pie, ArcTo };
    void arc(QRectF box, QPointF start, QPointF end, ArcKind kind);
    void setPixel(QPointF p, QColor c);
    void fillRectWith(QRectF r, const QBrush& b); // logical rectangle, no outline
    void patBlt(QRectF r, uint32_t rop);
    void drawImage(const QImage& img, QRectF dest, QRectF src, uint32_t rop);
    // Text: reference point, the characters, optional advances (logical units),
    // options (ETO_OPAQUE 2, ETO_CLIPPED 4) with their rectangle.
    void text(QPointF ref, const QString& s, const std::vector<double>& dx, uint32_t options,
              QRectF rect);

    // Paths (EMF).
    void beginPath();
    void endPath() { m_inPath = false; }
    void abortPath();
    void closeFigure();
    void fillPath(bool fill, bool stroke);
    void selectClipPath(int mode);

    // Clipping; rectangles logical, region rectangles in device units.
    void intersectClip(QRectF r);
    void excludeClip(QRectF r);
    void clipRegion(const std::vector<QRectF>& deviceRects, int mode);
    void resetClip();
    void offsetClip(QPointF d);

private:
    void applyClip();
    bool spend(const QRectF& imageRect);
    bool spendStroke(const QPainterPath& p, double width);
    QRectF guard(double pad) const; // the picture with a wide margin
    void combineClip(const QPainterPath& imagePath, int mode);
    void draw(const QPainterPath& logical, bool fill, bool stroke);
    void fillImagePath(const QPainterPath& p);
    void strokeImagePath(const QPainterPath& p, const QTransform& t);
    // A line drawn in logical units: joined to the open path while one is
    // being recorded, else stroked with the current pen.
    void lineOut(const QPainterPath& logical);
    QPen imagePen(const QTransform& t) const;
    // A PS_USERSTYLE pattern in Qt's units for a pen `width` pixels wide;
    // none when it has no length.
    std::optional<QList<qreal>> dashPattern(const QTransform& t, double width) const;
    QBrush imageBrush() const;
    void appendToPath(const QPainterPath& imagePath, bool joinCurrent);

    QImage& m_image;
    QPainter m_painter;
    bool m_emf;
    std::vector<GdiObject> m_objects;
    std::vector<bool> m_used;
    std::set<int> m_free; // free slots, so the lowest is found at once
    const std::atomic<bool>* m_stop;
    double m_area = 0;   // pixels left to draw
    double m_stroke = 0; // outline pixels left to draw
    bool m_over = false; // a bound was passed
    std::vector<Dc> m_saved;
    bool m_inPath = false;
    QPainterPath m_path; // image pixels
};

// The readers: draw the records of `data` on the player's image. False when
// the header is no readable metafile header (nothing drawn).
struct Frame {
    QRectF device; // the picture frame in the coordinates records use on the device
    QSizeF pixels; // its size in pixels at 96 dpi
};
std::optional<Frame> emfFrame(Bytes data);
std::optional<Frame> wmfFrame(Bytes data);
// False when the drawing passed a bound or was stopped (what was drawn is
// then no picture to show).
bool playEmf(Bytes data, QImage& image, const std::atomic<bool>* stop = nullptr);
bool playWmf(Bytes data, QImage& image, const std::atomic<bool>* stop = nullptr);
// Set when the program quits: every drawing still running stops.
extern std::atomic<bool> allStopped;

} // namespace photo::metafile
