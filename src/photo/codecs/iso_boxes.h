#pragma once
// A small reader of the ISO BMFF box tree of a HEIF or AVIF still, run before
// libheif or libavif sees the bytes. The libraries trust sizes a file declares
// that no byte backs: a grid's canvas is taken from the grid's own payload, not
// from the size the header gives (and the budget weighs), so a file of a few
// hundred bytes made libheif 1.15 ask for 2.7 GB. Here every box lies within
// its parent, every item's extents within the file, every count within the
// bytes that hold it, and every grid or overlay canvas is the size its header
// declares; a file that breaks one of these is refused before any library runs.

#include <QByteArray>
#include <QList>
#include <QSize>

#include <cstdint>

namespace photo::formats {

// One item of the meta box: its type ("hvc1", "grid", "av01"...), where its
// bytes are and which properties it has.
struct BoxItem {
    uint32_t id = 0;
    QByteArray type;
    int method = 0; // 0: bytes in the file, 1: in the meta box's idat, 2: in other items
    struct Extent {
        uint64_t offset = 0, length = 0; // length 0: to the end of its source
    };
    QList<Extent> extents;
    QList<int> properties; // indexes into BoxTree::properties (from 0)
};

struct BoxProperty {
    QByteArray type;     // "ispe", "hvcC", "av1C"...
    qsizetype at = 0;    // offset of the box's payload (after its header) in the file
    qsizetype bytes = 0; // payload bytes
};

struct BoxReference {
    QByteArray type; // "dimg", "thmb", "auxl"...
    uint32_t from = 0;
    QList<uint32_t> to;
};

struct BoxTree {
    uint32_t primary = 0;
    QList<BoxItem> items;
    QList<BoxProperty> properties;
    QList<BoxReference> references;
    qsizetype idatAt = 0, idatBytes = 0; // the meta box's idat payload (0 bytes: none)

    const BoxItem* item(uint32_t id) const;
    // The item's "ispe" size; invalid when it has none.
    QSize declaredSize(const BoxItem& item, const QByteArray& file) const;
    // The item's bytes joined from its extents (the first `limit` of them when
    // that is not negative); empty when they are not all in the file (or in the idat).
    QByteArray data(const BoxItem& item, const QByteArray& file, qsizetype limit = -1) const;
};

// The tree of a HEIF or AVIF file when all of it is sound as above; false
// (and *tree unspecified) otherwise.
bool readBoxTree(const QByteArray& file, BoxTree* tree);
// The file may be handed to libheif or libavif.
inline bool boxesAreSound(const QByteArray& file) {
    BoxTree t;
    return readBoxTree(file, &t);
}

} // namespace photo::formats
