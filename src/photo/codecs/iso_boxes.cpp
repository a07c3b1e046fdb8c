#include "photo/codecs/iso_boxes.h"

#include <QHash>

#include <algorithm>
#include <climits>

namespace photo::formats {
namespace {

// Counts no still picture comes near (a phone's 48 MP HEIC holds about a
// hundred items): a file declaring more is refused before a library builds a
// table of that many entries.
constexpr qsizetype MaxItems = 1 << 16;
constexpr qsizetype MaxProperties = 1 << 16;
constexpr qsizetype MaxExtents = 1 << 16; // of all items together

// Big-endian fields read within [at, end); any read past the end sets !ok.
class Fields {
public:
    Fields(const QByteArray& f, qsizetype at, qsizetype end) : m_f(f), m_at(at), m_end(end) {}
    uint64_t u(int bytes) {
        if (bytes == 0) return 0;
        if (!m_ok || m_end - m_at < bytes) {
            m_ok = false;
            return 0;
        }
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v = v << 8 | uchar(m_f[m_at + i]);
        m_at += bytes;
        return v;
    }
    QByteArray type() {
        const qsizetype at = m_at;
        u(4);
        return m_ok ? m_f.mid(at, 4) : QByteArray();
    }
    void skip(qsizetype n) {
        if (!m_ok || m_end - m_at < n)
            m_ok = false;
        else
            m_at += n;
    }
    qsizetype at() const { return m_at; }
    qsizetype left() const { return m_end - m_at; }
    bool ok() const { return m_ok; }

private:
    const QByteArray& m_f;
    qsizetype m_at, m_end;
    bool m_ok = true;
};

struct Box {
    QByteArray type;
    qsizetype at = 0, end = 0; // the payload
};

// The boxes of [at, end), each wholly within it; false when one is not.
bool childBoxes(const QByteArray& f, qsizetype at, qsizetype end, QList<Box>* out) {
    while (at < end) {
        Fields h(f, at, end);
        uint64_t size = h.u(4);
        Box b;
        b.type = h.type();
        if (size == 1)
            size = h.u(8);
        else if (size == 0)
            size = uint64_t(end - at); // to the end of its parent
        if (b.type == "uuid") h.skip(16);
        if (!h.ok() || size < uint64_t(h.at() - at) || size > uint64_t(end - at)) return false;
        b.at = h.at();
        b.end = at + qsizetype(size);
        out->append(b);
        at = b.end;
    }
    return true;
}

// Items by id (the last of an id wins, as a later entry would overwrite).
QHash<uint32_t, qsizetype> itemIndex(const BoxTree& t) {
    QHash<uint32_t, qsizetype> index;
    for (qsizetype i = 0; i < t.items.size(); ++i)
        index.insert(t.items[i].id, i);
    return index;
}

const Box* first(const QList<Box>& boxes, const char* type) {
    for (const Box& b : boxes)
        if (b.type == type) return &b;
    return nullptr;
}

bool readIloc(const QByteArray& f, const Box& b, BoxTree* t) {
    Fields r(f, b.at, b.end);
    const int version = int(r.u(1));
    r.skip(3);
    const uint64_t sizes = r.u(2);
    const int offsetSize = int(sizes >> 12), lengthSize = int(sizes >> 8 & 15),
              baseSize = int(sizes >> 4 & 15), indexSize = version >= 1 ? int(sizes & 15) : 0;
    for (int s : {offsetSize, lengthSize, baseSize, indexSize})
        if (s != 0 && s != 4 && s != 8) return false;
    if (version > 2) return false;
    const uint64_t count = r.u(version < 2 ? 2 : 4);
    // The smallest entry takes 6 bytes: a count past what the box holds is a lie.
    if (!r.ok() || count > uint64_t(r.left() / 6) || count > uint64_t(MaxItems)) return false;
    qsizetype extents = 0;
    for (uint64_t i = 0; i < count; ++i) {
        BoxItem item;
        item.id = uint32_t(r.u(version < 2 ? 2 : 4));
        if (version >= 1) item.method = int(r.u(2) & 15);
        r.skip(2); // data reference: 0, this file
        const uint64_t base = r.u(baseSize);
        const uint64_t n = r.u(2);
        if (!r.ok() || n > uint64_t(r.left() / std::max(1, offsetSize + lengthSize + indexSize)))
            return false;
        extents += qsizetype(n);
        if (extents > MaxExtents || item.method > 2) return false;
        for (uint64_t e = 0; e < n; ++e) {
            r.skip(indexSize);
            const uint64_t offset = r.u(offsetSize), length = r.u(lengthSize);
            if (offset > UINT64_MAX - base) return false;
            item.extents.append({base + offset, length});
        }
        if (!r.ok()) return false;
        t->items.append(item);
    }
    return r.ok();
}

bool readIinf(const QByteArray& f, const Box& b, BoxTree* t) {
    Fields r(f, b.at, b.end);
    const int version = int(r.u(1));
    r.skip(3);
    const uint64_t count = r.u(version == 0 ? 2 : 4);
    QList<Box> entries;
    if (!r.ok() || !childBoxes(f, r.at(), b.end, &entries)) return false;
    if (count > uint64_t(entries.size())) return false;
    const QHash<uint32_t, qsizetype> index = itemIndex(*t);
    for (const Box& e : entries) {
        if (e.type != "infe") continue;
        Fields i(f, e.at, e.end);
        const int v = int(i.u(1));
        i.skip(3);
        if (v < 2) continue; // no item type in the first versions
        const uint32_t id = uint32_t(i.u(v == 2 ? 2 : 4));
        i.skip(2); // protection index
        const QByteArray type = i.type();
        if (!i.ok()) return false;
        if (index.contains(id)) t->items[index[id]].type = type;
    }
    return true;
}

bool readIref(const QByteArray& f, const Box& b, BoxTree* t) {
    Fields r(f, b.at, b.end);
    const int version = int(r.u(1));
    r.skip(3);
    QList<Box> refs;
    if (!r.ok() || !childBoxes(f, r.at(), b.end, &refs)) return false;
    const int idSize = version == 0 ? 2 : 4;
    for (const Box& ref : refs) {
        Fields e(f, ref.at, ref.end);
        BoxReference out{ref.type, uint32_t(e.u(idSize)), {}};
        const uint64_t n = e.u(2);
        if (!e.ok() || n > uint64_t(e.left() / idSize)) return false;
        for (uint64_t i = 0; i < n; ++i)
            out.to.append(uint32_t(e.u(idSize)));
        t->references.append(out);
    }
    return true;
}

bool readIprp(const QByteArray& f, const Box& b, BoxTree* t) {
    QList<Box> kids;
    if (!childBoxes(f, b.at, b.end, &kids)) return false;
    if (const Box* ipco = first(kids, "ipco")) {
        QList<Box> props;
        if (!childBoxes(f, ipco->at, ipco->end, &props) || props.size() > MaxProperties)
            return false;
        for (const Box& p : props)
            t->properties.append({p.type, p.at, p.end - p.at});
    }
    for (const Box& ipma : kids) {
        if (ipma.type != "ipma") continue;
        Fields r(f, ipma.at, ipma.end);
        const int version = int(r.u(1));
        const bool wide = (r.u(3) & 1) != 0;
        const uint64_t count = r.u(4);
        if (!r.ok() || count > uint64_t(r.left() / 3)) return false;
        const QHash<uint32_t, qsizetype> index = itemIndex(*t);
        for (uint64_t i = 0; i < count; ++i) {
            const uint32_t id = uint32_t(r.u(version < 1 ? 2 : 4));
            const uint64_t n = r.u(1);
            BoxItem* item = index.contains(id) ? &t->items[index[id]] : nullptr;
            for (uint64_t a = 0; a < n; ++a) {
                const uint64_t v = r.u(wide ? 2 : 1);
                const int index = int(v & (wide ? 0x7fff : 0x7f));
                if (index == 0) continue; // no property
                if (index > t->properties.size()) return false;
                if (item) item->properties.append(index - 1);
            }
            if (!r.ok()) return false;
        }
    }
    return true;
}

// A grid's or an overlay's canvas as its payload declares it; invalid when
// the payload is too short.
QSize canvasOf(const BoxItem& item, const QByteArray& data) {
    Fields r(data, 0, data.size());
    r.skip(1); // version
    const bool wide = (r.u(1) & 1) != 0;
    if (item.type == "grid")
        r.skip(2); // rows and columns, less one
    else
        r.skip(8); // the overlay's fill colour
    const uint64_t w = r.u(wide ? 4 : 2), h = r.u(wide ? 4 : 2);
    if (!r.ok() || w > INT_MAX || h > INT_MAX) return {};
    return QSize(int(w), int(h));
}

// Bits of an HEVC parameter set, its emulation-prevention bytes taken out.
class Bits {
public:
    explicit Bits(const QByteArray& nal) {
        int zeros = 0;
        for (char c : nal) {
            if (zeros >= 2 && c == 3) {
                zeros = 0;
                continue;
            }
            zeros = c == 0 ? zeros + 1 : 0;
            m_bytes += c;
        }
    }
    uint32_t u(int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) {
            if (m_at >= m_bytes.size() * 8) {
                m_ok = false;
                return 0;
            }
            v = v << 1 | ((uchar(m_bytes[m_at / 8]) >> (7 - m_at % 8)) & 1);
            ++m_at;
        }
        return v;
    }
    uint32_t ue() {
        int zeros = 0;
        while (u(1) == 0 && m_ok)
            if (++zeros > 31) m_ok = false;
        return m_ok ? (uint32_t(1) << zeros) - 1 + u(zeros) : 0;
    }
    bool ok() const { return m_ok; }

private:
    QByteArray m_bytes;
    qsizetype m_at = 0;
    bool m_ok = true;
};

// The coded size a sequence parameter set (NAL type 33) makes an HEVC decoder
// allocate; invalid when it cannot be read.
QSize spsSize(const QByteArray& nal) {
    Bits b(nal);
    b.u(16); // the NAL header
    b.u(4);  // the video parameter set
    const int subLayers = int(b.u(3));
    b.u(1);
    b.u(96); // the general profile, tier and level
    bool profile[8] = {}, level[8] = {};
    for (int i = 0; i < subLayers; ++i) {
        profile[i] = b.u(1) != 0;
        level[i] = b.u(1) != 0;
    }
    if (subLayers > 0)
        for (int i = subLayers; i < 8; ++i)
            b.u(2);
    for (int i = 0; i < subLayers; ++i) {
        if (profile[i]) b.u(88);
        if (level[i]) b.u(8);
    }
    b.ue(); // its id
    if (b.ue() == 3) b.u(1);
    const uint32_t w = b.ue(), h = b.ue();
    if (!b.ok() || subLayers > 6 || w > INT_MAX || h > INT_MAX) return {};
    return QSize(int(w), int(h));
}

// A parameter set sizes the coded picture no larger than the item declares,
// give or take the padding to whole coding blocks; NALs of other types pass.
bool nalFits(const QByteArray& nal, QSize declared) {
    if (nal.size() < 2 || (uchar(nal[0]) >> 1 & 0x3f) != 33) return true;
    const QSize coded = spsSize(nal);
    return coded.isValid() && declared.isValid() && coded.width() <= declared.width() + 64 &&
           coded.height() <= declared.height() + 64;
}

// An HEVC item's parameter sets, in its hvcC box and among its own NAL units:
// libde265 allocates for the size they give, whatever the header declared
// (a 59 KB file of 16 tiles declared 64 x 64, each coded 4096 x 4096, made
// libheif 1.15 take 850 MB).
bool hevcFits(const BoxTree& t, const BoxItem& item, const QByteArray& f) {
    const QSize declared = t.declaredSize(item, f);
    int lengthSize = 4;
    for (int p : item.properties) {
        if (t.properties[p].type != "hvcC") continue;
        Fields r(f, t.properties[p].at, t.properties[p].at + t.properties[p].bytes);
        r.skip(21);
        lengthSize = int(r.u(1) & 3) + 1;
        const uint64_t arrays = r.u(1);
        for (uint64_t a = 0; a < arrays && r.ok(); ++a) {
            r.skip(1);
            const uint64_t n = r.u(2);
            for (uint64_t i = 0; i < n && r.ok(); ++i) {
                const qsizetype len = qsizetype(r.u(2)), at = r.at();
                r.skip(len);
                if (r.ok() && !nalFits(f.mid(at, len), declared)) return false;
            }
        }
        if (!r.ok()) return false;
    }
    const QByteArray data = t.data(item, f);
    Fields r(data, 0, data.size());
    while (r.left() > 0) {
        const qsizetype len = qsizetype(r.u(lengthSize)), at = r.at();
        r.skip(len);
        if (!r.ok()) break; // cut short: the decoder stops there too
        if (!nalFits(data.mid(at, std::min<qsizetype>(len, 256)), declared)) return false;
    }
    return true;
}

} // namespace

const BoxItem* BoxTree::item(uint32_t id) const {
    for (const BoxItem& i : items)
        if (i.id == id) return &i;
    return nullptr;
}

QSize BoxTree::declaredSize(const BoxItem& item, const QByteArray& file) const {
    for (int p : item.properties) {
        if (properties[p].type != "ispe") continue;
        Fields r(file, properties[p].at, properties[p].at + properties[p].bytes);
        r.skip(4);
        const uint64_t w = r.u(4), h = r.u(4);
        if (r.ok() && w <= INT_MAX && h <= INT_MAX) return QSize(int(w), int(h));
    }
    return {};
}

namespace {
// The item's extents lie within their source (the file or the idat), and
// together are no larger than it: a library reserves their sum.
bool extentsFit(const BoxTree& t, const BoxItem& item, const QByteArray& file) {
    if (item.method > 1) return false;
    const uint64_t source = uint64_t(item.method == 0 ? file.size() : t.idatBytes);
    uint64_t total = 0;
    for (const BoxItem::Extent& e : item.extents) {
        if (e.offset > source) return false;
        const uint64_t length = e.length == 0 ? source - e.offset : e.length;
        if (length > source - e.offset) return false;
        total += length;
        if (total > source) return false;
    }
    return true;
}
} // namespace

QByteArray BoxTree::data(const BoxItem& item, const QByteArray& file, qsizetype limit) const {
    if (!extentsFit(*this, item, file)) return {};
    const qsizetype from = item.method == 0 ? 0 : idatAt;
    const uint64_t source = uint64_t(item.method == 0 ? file.size() : idatBytes);
    QByteArray out;
    for (const BoxItem::Extent& e : item.extents) {
        qsizetype n = qsizetype(e.length == 0 ? source - e.offset : e.length);
        if (limit >= 0) n = std::min(n, limit - out.size());
        out += file.mid(from + qsizetype(e.offset), n);
        if (limit >= 0 && out.size() >= limit) break;
    }
    return out;
}

bool readBoxTree(const QByteArray& f, BoxTree* t) {
    *t = {};
    QList<Box> top;
    if (!childBoxes(f, 0, f.size(), &top)) return false;
    const Box* meta = first(top, "meta");
    if (!meta) return true; // a sequence alone: its tables are the library's to read
    Fields m(f, meta->at, meta->end);
    m.skip(4); // version and flags
    QList<Box> kids;
    if (!m.ok() || !childBoxes(f, m.at(), meta->end, &kids)) return false;
    if (const Box* idat = first(kids, "idat")) {
        t->idatAt = idat->at;
        t->idatBytes = idat->end - idat->at;
    }
    if (const Box* pitm = first(kids, "pitm")) {
        Fields r(f, pitm->at, pitm->end);
        const int version = int(r.u(1));
        r.skip(3);
        t->primary = uint32_t(r.u(version == 0 ? 2 : 4));
        if (!r.ok()) return false;
    }
    const Box* iloc = first(kids, "iloc");
    const Box* iinf = first(kids, "iinf");
    const Box* iref = first(kids, "iref");
    const Box* iprp = first(kids, "iprp");
    if ((iloc && !readIloc(f, *iloc, t)) || (iinf && !readIinf(f, *iinf, t)) ||
        (iref && !readIref(f, *iref, t)) || (iprp && !readIprp(f, *iprp, t)))
        return false;
    // Items share no bytes in the files cameras and encoders write; a file whose
    // items claim its bytes many times over would have the library copy them
    // as many times (a grid's payload is read while the file is parsed).
    uint64_t claimed = 0;
    for (const BoxItem& item : t->items) {
        if (item.method == 2) continue; // bytes of other items, which are checked themselves
        if (!extentsFit(*t, item, f)) return false;
        for (const BoxItem::Extent& e : item.extents)
            claimed += e.length == 0 ? uint64_t(f.size()) - std::min(uint64_t(f.size()), e.offset)
                                     : e.length;
        if (claimed > 4 * uint64_t(f.size())) return false;
        if (item.type == "hvc1" && !hevcFits(*t, item, f)) return false;
        // The canvas a derived picture is drawn on is what the budget weighed.
        if (item.type == "grid" || item.type == "iovl") {
            const QSize canvas = canvasOf(item, t->data(item, f, 16));
            if (!canvas.isValid() || canvas != t->declaredSize(item, f)) return false;
        }
    }
    return true;
}

} // namespace photo::formats
