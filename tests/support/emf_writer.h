#pragma once
// Enhanced metafiles written by the tests: a header, records of 32-bit
// fields and the end record; the header's byte, record and handle counts are
// filled in at the end. Logical units are pixels at 96 dpi.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPolygon>
#include <QRandomGenerator>
#include <QRect>
#include <vector>

namespace fixtures {

class EmfWriter {
public:
    static constexpr quint32 NullBrush = 0x80000005, NullPen = 0x80000008;
    static constexpr quint32 FlatCaps = 0x200, UserStyle = 7;

    EmfWriter(int w, int h) : m_w(w), m_h(h) {
        // Bounds, frame in hundredths of a millimetre, signature, version,
        // the counts, description and palette, the reference device in
        // pixels and millimetres (96 dpi).
        add(1, {0,
                0,
                quint32(w - 1),
                quint32(h - 1),
                0,
                0,
                quint32(w * 2540 / 96),
                quint32(h * 2540 / 96),
                0x464D4520,
                0x10000,
                0,
                0,
                0,
                0,
                0,
                0,
                1920,
                1080,
                508,
                286});
    }
    void add(quint32 type, const std::vector<quint32>& fields) {
        put(type);
        put(quint32(8 + 4 * fields.size()));
        for (quint32 f : fields)
            put(f);
        ++m_records;
    }
    int brush(QColor c) {
        add(39, {quint32(m_handles), 0, color(c), 0});
        return m_handles++;
    }
    // A geometric pen `w` units wide; with dashes, a user style of those lengths.
    int pen(QColor c, int w, const std::vector<quint32>& dashes = {}, quint32 style = 0) {
        std::vector<quint32> f{quint32(m_handles),
                               0,
                               0,
                               0,
                               0,
                               0x10000 | style | (dashes.empty() ? 0 : UserStyle),
                               quint32(w),
                               0,
                               color(c),
                               0,
                               quint32(dashes.size())};
        f.insert(f.end(), dashes.begin(), dashes.end());
        add(95, f);
        return m_handles++;
    }
    void select(quint32 handle) { add(37, {handle}); }
    void rectangle(QRect r) {
        add(43,
            {quint32(r.left()), quint32(r.top()), quint32(r.right() + 1), quint32(r.bottom() + 1)});
    }
    void ellipse(QRect r) {
        add(42,
            {quint32(r.left()), quint32(r.top()), quint32(r.right() + 1), quint32(r.bottom() + 1)});
    }
    void polyline(const QPolygon& pts) {
        std::vector<quint32> f{0, 0, quint32(m_w), quint32(m_h), quint32(pts.size())};
        for (const QPoint& p : pts) {
            f.push_back(quint32(p.x()));
            f.push_back(quint32(p.y()));
        }
        add(4, f);
    }
    QByteArray finish() {
        add(14, {0, 16, 20});
        auto at = [&](int off, quint32 v) {
            for (int i = 0; i < 4; ++i)
                m_b[off + i] = char((v >> (8 * i)) & 0xff);
        };
        at(48, quint32(m_b.size()));
        at(52, quint32(m_records));
        at(56, quint32(m_handles)); // a 16-bit count, then a reserved zero
        return m_b;
    }

private:
    static quint32 color(QColor c) { return quint32(c.red() | c.green() << 8 | c.blue() << 16); }
    void put(quint32 v) {
        for (int i = 0; i < 4; ++i)
            m_b += char((v >> (8 * i)) & 0xff);
    }
    QByteArray m_b;
    int m_w, m_h, m_records = 0, m_handles = 1;
};

// `count` rectangles over the whole picture, each with a brush of its own
// colour (the last is `last`), outlined with the default pen.
inline QByteArray fullPictureRectangles(QSize size, int count, QColor last = QColor(200, 40, 40)) {
    EmfWriter emf(size.width(), size.height());
    for (int i = 0; i < count; ++i) {
        const QColor c = i + 1 == count ? last : QColor::fromHsv(i * 37 % 360, 200, 200);
        emf.select(quint32(emf.brush(c)));
        emf.rectangle(QRect(QPoint(0, 0), size));
    }
    return emf.finish();
}

// Polylines of scattered points over an 800 x 600 picture, drawn with a pen
// 220 units wide: each segment paints a wide band across the picture.
inline QByteArray widePenPolylines(int lines, int points) {
    EmfWriter emf(800, 600);
    emf.select(quint32(emf.pen(Qt::darkBlue, 220)));
    QRandomGenerator rng(7);
    for (int i = 0; i < lines; ++i) {
        QPolygon p;
        for (int k = 0; k < points; ++k)
            p << QPoint(rng.bounded(800), rng.bounded(600));
        emf.polyline(p);
    }
    return emf.finish();
}

// A picture of `size` holding one red rectangle, (size / 4) to (size * 3 / 4),
// without an outline.
inline QByteArray redRectangle(QSize size) {
    EmfWriter emf(size.width(), size.height());
    emf.select(EmfWriter::NullPen);
    emf.select(quint32(emf.brush(Qt::red)));
    emf.rectangle(QRect(QPoint(size.width() / 4, size.height() / 4), size / 2));
    return emf.finish();
}

// Pixels of row y neither clear nor opaque: about two at each sharp edge,
// many where a small picture was stretched.
inline int softPixels(const QImage& img, int y) {
    int n = 0;
    for (int x = 0; x < img.width(); ++x) {
        const int a = qAlpha(img.pixel(x, y));
        n += a > 25 && a < 230;
    }
    return n;
}

} // namespace fixtures
