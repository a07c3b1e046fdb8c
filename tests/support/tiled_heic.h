#pragma once
// A tiled HEIC as phones write them (a grid of 512-pixel HEVC tiles under
// one derived picture), made at test time: Debian's heif-enc (libheif 1.15)
// writes no grid, so each tile is encoded by heif-enc on its own and the
// tiles' coded bytes and hvcC boxes are put together here under a grid item.
// Also the writer of the small crafted files of the box reader's tests.

#include "encoded_pictures.h"
#include "photo/codecs/iso_boxes.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QString>

namespace tiled {

inline QByteArray be(uint64_t v, int bytes) {
    QByteArray out(bytes, '\0');
    for (int i = bytes - 1; i >= 0; --i, v >>= 8)
        out[i] = char(v & 0xff);
    return out;
}

inline QByteArray box(const char* type, const QByteArray& payload) {
    return be(uint64_t(payload.size()) + 8, 4) + QByteArray(type, 4) + payload;
}

inline QByteArray fullBox(const char* type, int version, int flags, const QByteArray& payload) {
    return box(type, be(uint64_t(version), 1) + be(uint64_t(flags), 3) + payload);
}

// An nclx colour box: primaries, transfer and matrix codes, full range.
inline QByteArray nclx(int primaries, int transfer, int matrix) {
    return box("colr", QByteArray("nclx") + be(uint64_t(primaries), 2) + be(uint64_t(transfer), 2) +
                           be(uint64_t(matrix), 2) + be(0x80, 1));
}

inline QByteArray ispe(int w, int h) {
    return fullBox("ispe", 0, 0, be(uint64_t(w), 4) + be(uint64_t(h), 4));
}

// A grid's payload: `rows` x `columns` tiles on a w x h canvas.
inline QByteArray gridPayload(int rows, int columns, int w, int h) {
    const bool wide = w > 0xffff || h > 0xffff;
    const int n = wide ? 4 : 2;
    return be(0, 1) + be(wide ? 1 : 0, 1) + be(uint64_t(rows - 1), 1) +
           be(uint64_t(columns - 1), 1) + be(uint64_t(w), n) + be(uint64_t(h), n);
}

struct Tile {
    QByteArray hvcC;  // the whole property box
    QByteArray bytes; // the coded picture
    int w = 0, h = 0;
};

// The pieces of a HEIC heif-enc wrote that a tile takes: its primary item's
// hvcC box and coded bytes.
inline bool tileOf(const QByteArray& file, Tile* tile) {
    photo::formats::BoxTree t;
    if (!photo::formats::readBoxTree(file, &t)) return false;
    const photo::formats::BoxItem* item = t.item(t.primary);
    if (!item || item->type != "hvc1") return false;
    for (int p : item->properties)
        if (t.properties[p].type == "hvcC")
            tile->hvcC = file.mid(t.properties[p].at - 8, t.properties[p].bytes + 8);
    tile->bytes = t.data(*item, file);
    const QSize s = t.declaredSize(*item, file);
    tile->w = s.width();
    tile->h = s.height();
    return !tile->hvcC.isEmpty() && !tile->bytes.isEmpty();
}

// A HEIC file whose primary item is a grid of `rows` x `columns` tiles on a
// w x h canvas; `gridBytes` stands for the grid's payload when given. A
// thumbnail, when given, is the last item (as phones write a 320 x 240 one);
// `gridProperty` (a whole box: "colr"...) is one more property of the grid.
inline QByteArray gridFile(QList<Tile> tiles, int rows, int columns, int w, int h,
                           const QByteArray& gridBytes = {}, const Tile* thumbnail = nullptr,
                           const QByteArray& gridProperty = {}) {
    const int n = int(tiles.size());
    if (thumbnail) tiles.append(*thumbnail);
    const QByteArray grid = gridBytes.isEmpty() ? gridPayload(rows, columns, w, h) : gridBytes;
    const QByteArray ftyp = box("ftyp", QByteArray("heic") + be(0, 4) + "mif1heic");
    // Properties: 1 the canvas, then each different hvcC with its tile size after it.
    QByteArray ipco = ispe(w, h);
    QList<QByteArray> kinds;
    QList<int> kindOf;
    for (const Tile& t : tiles) {
        int k = int(kinds.indexOf(t.hvcC + ispe(t.w, t.h)));
        if (k < 0) {
            kinds.append(t.hvcC + ispe(t.w, t.h));
            ipco += kinds.last();
            k = int(kinds.size()) - 1;
        }
        kindOf.append(k);
    }
    QByteArray ipma = be(uint64_t(tiles.size()) + 1, 4) + be(1, 2);
    if (gridProperty.isEmpty()) {
        ipma += be(1, 1) + be(1, 2);
    } else {
        ipco += gridProperty;
        ipma += be(2, 1) + be(1, 2) + be(uint64_t(2 + 2 * kinds.size()), 2);
    }
    QByteArray infe = fullBox("infe", 2, 0, be(1, 2) + be(0, 2) + "grid");
    QByteArray dimg = be(1, 2) + be(uint64_t(n), 2);
    for (int i = 0; i < int(tiles.size()); ++i) {
        const uint64_t id = uint64_t(i) + 2;
        ipma += be(id, 2) + be(2, 1) + be(0x8000 | uint64_t(2 + 2 * kindOf[i]), 2) +
                be(uint64_t(3 + 2 * kindOf[i]), 2);
        const bool tile = i < n; // hidden; the thumbnail is not
        infe += fullBox("infe", 2, tile ? 1 : 0, be(id, 2) + be(0, 2) + "hvc1");
        if (tile) dimg += be(id, 2);
    }
    QByteArray iref = box("dimg", dimg);
    if (thumbnail) iref += box("thmb", be(uint64_t(n) + 2, 2) + be(1, 2) + be(1, 2));
    auto metaWith = [&](uint64_t mdatAt) {
        QByteArray iloc = be(0x4400, 2) + be(uint64_t(tiles.size()) + 1, 2);
        iloc += be(1, 2) + be(1, 2) + be(0, 2) + be(1, 2) + be(0, 4) +
                be(uint64_t(grid.size()), 4); // the grid in the idat
        for (const Tile& t : tiles) {
            iloc += be(uint64_t(&t - tiles.data()) + 2, 2) + be(0, 2) + be(0, 2) + be(1, 2) +
                    be(mdatAt, 4) + be(uint64_t(t.bytes.size()), 4);
            mdatAt += uint64_t(t.bytes.size());
        }
        return fullBox("meta", 0, 0,
                       fullBox("hdlr", 0, 0, be(0, 4) + "pict" + be(0, 12) + QByteArray(1, '\0')) +
                           fullBox("pitm", 0, 0, be(1, 2)) +
                           fullBox("iinf", 0, 0, be(uint64_t(tiles.size()) + 1, 2) + infe) +
                           fullBox("iref", 0, 0, iref) +
                           box("iprp", box("ipco", ipco) + fullBox("ipma", 0, 1, ipma)) +
                           fullBox("iloc", 1, 0, iloc) + box("idat", grid));
    };
    const qsizetype metaSize = metaWith(0).size();
    QByteArray mdat;
    for (const Tile& t : tiles)
        mdat += t.bytes;
    return ftyp + metaWith(uint64_t(ftyp.size() + metaSize + 8)) + box("mdat", mdat);
}

// A picture encoded alone by heif-enc, as a tile.
inline bool encodeTile(const QImage& img, int quality, const QString& stem, Tile* t) {
    const QString png = stem + ".tile.png", heic = stem + ".tile.heic";
    QFile f(heic);
    const bool ok = img.save(png, "PNG") &&
                    encoded::run("heif-enc", {"-q", QString::number(quality), "-o", heic, png}) &&
                    f.open(QIODevice::ReadOnly) && tileOf(f.readAll(), t);
    QFile::remove(png);
    QFile::remove(heic);
    return ok;
}

// `img` encoded by heif-enc at `quality` in tiles of `tile` pixels (the last
// row and column overhang the canvas, as phones' do) and saved at `out`; with
// a thumbnail `thumbnail` pixels wide when that is not 0.
inline bool writeTiledHeic(const QImage& img, int tile, int quality, const QString& out,
                           int thumbnail = 0) {
    const int columns = (img.width() + tile - 1) / tile, rows = (img.height() + tile - 1) / tile;
    QList<Tile> tiles;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Outside the picture, copy() gives black.
            const QImage part = img.copy(c * tile, r * tile, tile, tile);
            Tile t;
            if (!encodeTile(part, quality, out, &t)) return false;
            tiles.append(t);
        }
    Tile small;
    if (thumbnail > 0 &&
        !encodeTile(img.scaledToWidth(thumbnail, Qt::SmoothTransformation), quality, out, &small))
        return false;
    QFile f(out);
    return f.open(QIODevice::WriteOnly) &&
           f.write(gridFile(tiles, rows, columns, img.width(), img.height(), {},
                            thumbnail > 0 ? &small : nullptr)) > 0;
}

} // namespace tiled
