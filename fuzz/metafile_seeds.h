#pragma once
// Metafile seeds reaching the records the committed files have none of:
// RECTANGLE, ARC, PIE and CHORD, TEXTOUT, device-independent bitmaps
// (DIBBITBLT with and without a bitmap, STRETCHDIB; EMF's BITBLT,
// SETDIBITSTODEVICE) and clip rectangles, paths and regions.
#include "../tests/support/emf_writer.h"

#include <QByteArray>
#include <initializer_list>
#include <vector>

namespace seeds {

inline void le16(QByteArray& b, int v) {
    b += char(v & 0xFF);
    b += char((v >> 8) & 0xFF);
}
inline void le32(QByteArray& b, quint32 v) {
    le16(b, int(v & 0xFFFF));
    le16(b, int(v >> 16));
}

// A packed DIB: a BITMAPINFOHEADER and 4 x 4 pixels of 24 bits, rows of 12 bytes.
inline QByteArray packedDib() {
    QByteArray d;
    for (quint32 v : {40u, 4u, 4u})
        le32(d, v);
    le16(d, 1);
    le16(d, 24);
    for (int i = 0; i < 6; ++i)
        le32(d, 0);
    for (int i = 0; i < 48; ++i)
        d += char(i * 5);
    return d;
}

// A placeable WMF of 200 x 200 units at 96 per inch.
class WmfWriter {
public:
    void add(int func, std::initializer_list<int> params, const QByteArray& tail = {}) {
        QByteArray r;
        const qsizetype words = 3 + qsizetype(params.size()) + (tail.size() + 1) / 2;
        le32(r, quint32(words));
        le16(r, func);
        for (int p : params)
            le16(r, p);
        r += tail;
        if (tail.size() % 2) r += '\0';
        m_records += r;
        m_max = std::max<qsizetype>(m_max, words);
    }
    QByteArray finish(int objects) {
        add(0, {});
        QByteArray f;
        le32(f, 0x9AC6CDD7);
        for (int v : {0, 0, 0, 200, 200, 96})
            le16(f, v);
        le32(f, 0);
        int sum = 0;
        for (int i = 0; i < 20; i += 2)
            sum ^= uchar(f[i]) | (uchar(f[i + 1]) << 8);
        le16(f, sum);
        le16(f, 1);
        le16(f, 9);
        le16(f, 0x300);
        le32(f, quint32(9 + m_records.size() / 2));
        le16(f, objects);
        le32(f, quint32(m_max));
        le16(f, 0);
        return f + m_records;
    }

private:
    QByteArray m_records;
    qsizetype m_max = 3;
};

inline QByteArray wmfRecords() {
    WmfWriter w;
    w.add(0x020B, {0, 0});                    // SETWINDOWORG
    w.add(0x020C, {200, 200});                // SETWINDOWEXT
    w.add(0x02FC, {0, 0x30C0, 0x0040, 0});    // CREATEBRUSHINDIRECT, solid
    w.add(0x012D, {0});                       // SELECTOBJECT
    w.add(0x02FA, {0, 3, 0, 0x2020, 0x0080}); // CREATEPENINDIRECT, 3 wide
    w.add(0x012D, {1});
    w.add(0x041B, {60, 90, 10, 10});                         // RECTANGLE: bottom, right, top, left
    w.add(0x0817, {10, 190, 50, 100, 90, 190, 10, 100});     // ARC: end, start, box
    w.add(0x081A, {150, 10, 100, 60, 190, 90, 110, 10});     // PIE
    w.add(0x0830, {150, 110, 190, 150, 190, 190, 110, 110}); // CHORD
    QByteArray font(18, '\0');
    font[0] = 20; // height, then width, escapement, orientation, weight...
    font += QByteArray("DejaVu Sans", 12);
    w.add(0x02FB, {}, font); // CREATEFONTINDIRECT
    w.add(0x012D, {2});
    w.add(0x0209, {0x00FF, 0x0000}); // SETTEXTCOLOR
    // TEXTOUT: the count, the string padded to a word, y, x.
    w.add(0x0521, {5}, QByteArray("Hello\0", 6) + QByteArray("\x50\x00\x14\x00", 4));
    w.add(0x0416, {180, 180, 20, 20}); // INTERSECTCLIPRECT
    w.add(0x0415, {120, 120, 80, 80}); // EXCLUDECLIPRECT
    // DIBBITBLT with a bitmap: rop, ySrc, xSrc, height, width, yDest, xDest, the DIB.
    w.add(0x0940, {0x0020, 0x00CC, 0, 0, 4, 4, 150, 20}, packedDib());
    // DIBBITBLT without a bitmap: rop, ySrc, xSrc, a reserved word, height, width, y, x.
    w.add(0x0940, {0x0021, 0x00F0, 0, 0, 0, 30, 30, 160, 160});
    // STRETCHDIB: rop, usage, source h, w, y, x, destination h, w, y, x, the DIB.
    w.add(0x0F43, {0x0020, 0x00CC, 0, 4, 4, 0, 0, 40, 40, 20, 150}, packedDib());
    return w.finish(3);
}

inline QByteArray emfRecords() {
    fixtures::EmfWriter e(200, 200);
    e.select(quint32(e.brush(QColor(30, 160, 60))));
    e.select(quint32(e.pen(QColor(20, 20, 120), 3)));
    e.rectangle(QRect(10, 10, 80, 50));
    for (quint32 type : {45u, 46u, 47u}) // ARC, CHORD, PIE: box, start, end
        e.add(type, {10, 100, 90, 190, 10, 150, 190, 150});
    e.add(30, {20, 20, 180, 180}); // INTERSECTCLIPRECT
    e.add(29, {80, 80, 120, 120}); // EXCLUDECLIPRECT
    // EXTSELECTCLIPRGN: two rectangles, or-ed in.
    std::vector<quint32> rgn{32 + 32, 2, 32, 1,   2,   32,  0,   0,   200,
                             200,     0, 0,  100, 100, 100, 100, 200, 200};
    e.add(75, rgn);
    // A path made the clip: BEGINPATH, a rectangle, ENDPATH, SELECTCLIPPATH (and).
    e.add(59, {});
    e.rectangle(QRect(5, 5, 190, 190));
    e.add(60, {});
    e.add(67, {1});
    // BITBLT of a bitmap: bounds, destination, rop, source, its transform
    // (1, 0, 0, 1, 0, 0), background, usage, the DIB's offsets and sizes.
    const QByteArray dib = packedDib();
    auto words = [](const QByteArray& b) {
        std::vector<quint32> w;
        for (qsizetype i = 0; i + 3 < b.size(); i += 4)
            w.push_back(uchar(b[i]) | uchar(b[i + 1]) << 8 | uchar(b[i + 2]) << 16 |
                        quint32(uchar(b[i + 3])) << 24);
        return w;
    };
    std::vector<quint32> blt{0, 0, 200,        200, 20, 150, 4, 4,   0x00CC0020, 0,   0, 0x3F800000,
                             0, 0, 0x3F800000, 0,   0,  0,   0, 100, 40,         140, 48};
    for (quint32 w : words(dib))
        blt.push_back(w);
    e.add(76, blt);
    // BITBLT without a bitmap: a pattern fill.
    e.add(76, {0, 0, 200, 200, 160, 160, 30, 30, 0x00F00021});
    // SETDIBITSTODEVICE: bounds, destination, source, size, the DIB's offsets
    // and sizes, usage, first scan and scans.
    std::vector<quint32> set{0, 0, 200, 200, 60, 150, 0, 0, 4, 4, 76, 40, 116, 48, 0, 0, 4};
    for (quint32 w : words(dib))
        set.push_back(w);
    e.add(80, set);
    return e.finish();
}

} // namespace seeds
