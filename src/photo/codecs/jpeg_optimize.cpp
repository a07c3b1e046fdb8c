/*
 * Rewrites the Huffman coding of a one-scan JPEG so that it takes fewer bytes. optimizeCoding
 * first walks the segments, noting which byte ranges to copy and filling the decoding half of a
 * Table from the file's own Huffman segments. It then runs one shared walk over the scan twice:
 * Reader supplies the symbols both times, and between the runs makeOptimalTable turns the counts
 * into the encoding half that Writer's codes come from. The order matters, since a code exists
 * just for symbols counted in the first run. The result is built in a local array and handed over
 * at the end, if it is smaller than the input.
 */
#include "photo/codecs/jpeg_optimize.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

// The scan is re-coded symbol by symbol, in two passes over the entropy-coded
// bytes: the first counts the symbols each table codes, the second writes
// each with its code from a table made for those counts (the JPEG standard's
// Annex K.2, as libjpeg builds it) and the same extra bits. No coefficient is
// ever held: the memory is the input and the output.

namespace photo::jpeg {

namespace {

// Holds the old code and the new one side by side: the second pass still decodes with maxCode,
// minCode, valPtr and values while it writes with code and length, so making the new table must
// not touch the decoding fields.
struct Table {
    // Decoding: the canonical code of each length, as in the standard's F.2.2.3.
    int maxCode[18]{};
    int valPtr[17]{};
    int minCode[17]{};
    uint8_t values[256]{};
    bool present = false;
    // Encoding, once the new table is made.
    uint32_t code[256]{};
    uint8_t length[256]{};
    uint8_t bits[17]{};
    uint8_t newValues[256]{};
    int newCount = 0;
    // One slot more than there are byte symbols; slot 256 is for the reserved symbol that
    // makeOptimalTable adds to its own copy.
    std::array<long, 257> freq{};
};

// Fills the decoding fields from the 16 length counts and the symbol list. With counts 0, 1, 5 for
// lengths 1 to 3, length 3 gets minCode 2, maxCode 6 and valPtr 1, so the bits 110 (6) select
// values[1 + 6 - 2], the sixth symbol. The caller must have checked that total is at most 256 and
// lies within the segment.
bool buildDecoder(Table* t, const uint8_t* counts, const uint8_t* symbols, int total) {
    int code = 0, k = 0;
    for (int l = 1; l <= 16; ++l) {
        t->valPtr[l] = k;
        t->minCode[l] = code;
        code += counts[l - 1];
        k += counts[l - 1];
        // A length without codes gets -1, which any code read exceeds, so decoding moves on to the
        // next length.
        t->maxCode[l] = counts[l - 1] ? code - 1 : -1;
        // More codes than the length has room for, such as three of length 1, cannot form a prefix
        // code.
        if (code > (1 << l)) return false;
        code <<= 1;
    }
    t->maxCode[17] = 0x7FFFFFFF;
    std::memcpy(t->values, symbols, size_t(total));
    t->present = true;
    return true;
}

// libjpeg's jpeg_gen_optimal_table: code lengths by Huffman's procedure, a
// reserved symbol 256 so no code is all ones, lengths limited to 16 bits.
void makeOptimalTable(Table* t) {
    long freq[257];
    std::copy(t->freq.begin(), t->freq.end(), freq);
    // The reserved symbol also guarantees a second entry when the picture uses a single symbol, so
    // that symbol still gets a code of one bit.
    freq[256] = 1;
    int codesize[257]{}, others[257];
    std::fill(std::begin(others), std::end(others), -1);
    for (;;) {
        // Picks the two least frequent live entries. The <= lets the higher index win a tie, which
        // favours symbol 256 for the first merge and so for the longest code.
        int c1 = -1, c2 = -1;
        long v = 1000000000L;
        for (int i = 0; i <= 256; ++i)
            if (freq[i] && freq[i] <= v) v = freq[i], c1 = i;
        v = 1000000000L;
        for (int i = 0; i <= 256; ++i)
            if (freq[i] && freq[i] <= v && i != c1) v = freq[i], c2 = i;
        if (c2 < 0) break;
        freq[c1] += freq[c2];
        freq[c2] = 0;
        // Merging two subtrees puts every symbol in them one level deeper. The others array chains
        // the members of a subtree, so both chains are walked, and c2's is hooked onto the end of
        // c1's. With counts 5 and 2 plus the reserved 1, the lengths become 1, 2 and 2.
        ++codesize[c1];
        while (others[c1] >= 0) {
            c1 = others[c1];
            ++codesize[c1];
        }
        others[c1] = c2;
        ++codesize[c2];
        while (others[c2] >= 0) {
            c2 = others[c2];
            ++codesize[c2];
        }
    }
    int bits[33]{};
    for (int i = 0; i <= 256; ++i)
        if (codesize[i]) ++bits[std::min(codesize[i], 32)];
    for (int i = 32; i > 16; --i) {
        while (bits[i] > 0) {
            // Codes of the longest length come in pairs. One of the pair moves up to their shared
            // prefix at i - 1; the other joins a code of length j, which becomes the prefix of two
            // codes of length j + 1. Two codes of 17 bits and one of 15 thus become three of 16,
            // filling the same code space.
            int j = i - 2;
            while (bits[j] == 0)
                --j;
            bits[i] -= 2;
            bits[i - 1] += 1;
            bits[j + 1] += 2;
            bits[j] -= 1;
        }
    }
    int i = 16;
    while (bits[i] == 0)
        --i;
    bits[i] -= 1; // the reserved symbol's code
    int p = 0;
    // Sorted by the lengths from before the limiting, so frequent symbols still come first and
    // receive the shortest of the adjusted lengths.
    for (int len = 1; len <= 32; ++len)
        for (int j = 0; j <= 255; ++j)
            if (codesize[j] == len) t->newValues[p++] = uint8_t(j);
    t->newCount = p;
    for (int l = 1; l <= 16; ++l)
        t->bits[l] = uint8_t(bits[l]);
    // The codes, canonical from the lengths.
    int code = 0, k = 0;
    // Codes are numbered in the order in which bits and newValues go into the file, because a
    // decoder rebuilds them from those two lists alone.
    for (int l = 1; l <= 16; ++l) {
        for (int n = 0; n < t->bits[l]; ++n, ++k) {
            t->code[t->newValues[k]] = uint32_t(code++);
            t->length[t->newValues[k]] = uint8_t(l);
        }
        code <<= 1;
    }
}

// Reads the scan bit by bit, highest bit first. Once the data stops, at a marker or at the end of
// the bytes, it sets marker and supplies zero bits, so callers check marker instead of testing
// each read.
struct Reader {
    const uint8_t* p;
    const uint8_t* end;
    uint64_t acc = 0;
    int n = 0;
    bool marker = false;
    int bit() {
        if (n == 0) {
            uint8_t b = 0;
            if (!marker && p < end) {
                b = *p++;
                if (b == 0xFF) {
                    // Within scan data FF 00 stands for a data byte FF. Before anything else the
                    // FF begins a marker, and p steps back onto it so that the copy of the file's
                    // tail includes it.
                    if (p < end && *p == 0) {
                        ++p;
                    } else {
                        --p;
                        marker = true;
                        b = 0;
                    }
                }
            } else {
                marker = true;
            }
            acc = b;
            n = 8;
        }
        --n;
        return int((acc >> n) & 1);
    }
    // The extra bits stay a raw number without sign extension, since they are written back
    // unchanged.
    int bits(int k) {
        int v = 0;
        for (int i = 0; i < k; ++i)
            v = (v << 1) | bit();
        return v;
    }
    // Lengthens the code until it fits under maxCode of its length; -1 means that 16 bits matched
    // nothing.
    int decode(const Table& t) {
        int code = bit();
        int l = 1;
        while (l <= 16 && code > t.maxCode[l]) {
            code = (code << 1) | bit();
            ++l;
        }
        if (l > 16) return -1;
        return t.values[(t.valPtr[l] + code - t.minCode[l]) & 0xFF];
    }
};

struct Writer {
    QByteArray* out;
    uint32_t acc = 0;
    int n = 0;
    void put(uint32_t code, int len) {
        for (int i = len - 1; i >= 0; --i) {
            acc = (acc << 1) | ((code >> i) & 1);
            if (++n == 8) {
                out->append(char(acc));
                // A data byte FF needs a zero after it, or a decoder would take it for a marker.
                if ((acc & 0xFF) == 0xFF) out->append('\0');
                acc = 0;
                n = 0;
            }
        }
    }
    void flush() {
        // Fills the last byte with ones, as the standard asks: with 3 bits pending it adds five,
        // the value 31.
        if (n) put((1u << (8 - n)) - 1, 8 - n);
    }
};

// dc and ac are table numbers 0..3 from the scan header; h and v are the sampling factors from the
// frame header.
struct Component {
    int id = 0, h = 1, v = 1, dc = 0, ac = 0;
};

int u16(const uint8_t* p) {
    return (p[0] << 8) | p[1];
}

} // namespace

qint64 optimizeCost(qint64 jpegBytes, int, int) {
    return 2 * jpegBytes + (qint64(1) << 20);
}

bool optimizeCoding(const QByteArray& jpeg, QByteArray* out) {
    const auto* d = reinterpret_cast<const uint8_t*>(jpeg.constData());
    const size_t size = size_t(jpeg.size());
    if (size < 4 || d[0] != 0xFF || d[1] != 0xD8) return false;
    Table tables[8]; // DC 0..3, AC 4..7
    Component comps[4];
    int count = 0, width = 0, height = 0;
    bool baseline = false;
    size_t pos = 2, scanAt = 0;
    std::vector<std::pair<size_t, size_t>> kept; // segments copied as they are
    int scanComps = 0;
    int scanOrder[4]{};
    while (pos + 4 <= size) {
        if (d[pos] != 0xFF) return false;
        const int m = d[pos + 1];
        // Extra FF bytes may pad the space before a marker.
        if (m == 0xFF) {
            ++pos;
            continue;
        }
        // The length counts its own two bytes but not the marker, hence len + 2 for a whole
        // segment and len - 2 for its payload.
        const size_t len = size_t(u16(d + pos + 2));
        if (len < 2 || pos + 2 + len > size) return false;
        const uint8_t* seg = d + pos + 4;
        const size_t n = len - 2;
        if (m == 0xC0 || m == 0xC1) {
            if (n < 6) return false;
            if (seg[0] != 8) return false;
            height = u16(seg + 1);
            width = u16(seg + 3);
            count = seg[5];
            if (count < 1 || count > 4 || n < size_t(6 + 3 * count) || width < 1 || height < 1)
                return false;
            for (int c = 0; c < count; ++c) {
                comps[c].id = seg[6 + 3 * c];
                comps[c].h = seg[7 + 3 * c] >> 4;
                comps[c].v = seg[7 + 3 * c] & 15;
                if (comps[c].h < 1 || comps[c].h > 4 || comps[c].v < 1 || comps[c].v > 4)
                    return false;
            }
            baseline = true;
            kept.emplace_back(pos, len + 2);
        } else if ((m >= 0xC2 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) || m == 0xDD ||
                   m == 0xCC) {
            return false; // progressive, lossless, arithmetic, restarts: left as they are
        } else if (m == 0xC4) {
            // One segment may define several tables, each a class and number byte, 16 counts and
            // the symbols. The segment is left out of kept, because new tables replace it.
            for (size_t i = 0; i < n;) {
                const int tc = seg[i] >> 4, th = seg[i] & 15;
                if (tc > 1 || th > 3 || i + 17 > n) return false;
                int total = 0;
                for (int l = 0; l < 16; ++l)
                    total += seg[i + 1 + l];
                if (total > 256 || i + 17 + size_t(total) > n) return false;
                if (!buildDecoder(&tables[tc * 4 + th], seg + i + 1, seg + i + 17, total))
                    return false;
                i += 17 + size_t(total);
            }
        } else if (m == 0xDA) {
            if (!baseline || n < 1) return false;
            scanComps = seg[0];
            // The scan must hold every component of the frame, which turns away files that give
            // each component its own scan.
            if (scanComps != count || n < size_t(1 + 2 * scanComps + 3)) return false;
            for (int s = 0; s < scanComps; ++s) {
                int c = 0;
                while (c < count && comps[c].id != seg[1 + 2 * s])
                    ++c;
                if (c == count) return false;
                comps[c].dc = seg[2 + 2 * s] >> 4;
                comps[c].ac = seg[2 + 2 * s] & 15;
                if (comps[c].dc > 3 || comps[c].ac > 3) return false;
                if (!tables[comps[c].dc].present || !tables[4 + comps[c].ac].present) return false;
                scanOrder[s] = c;
            }
            const uint8_t* tail = seg + 1 + 2 * scanComps;
            // A sequential scan covers coefficients 0 to 63 at full precision.
            if (tail[0] != 0 || tail[1] != 63 || tail[2] != 0) return false;
            scanAt = pos;
            kept.emplace_back(pos, len + 2);
            break;
        } else {
            kept.emplace_back(pos, len + 2); // APPn, COM, DQT and the rest
        }
        pos += 2 + len;
    }
    if (!scanAt) return false;
    const size_t dataAt = kept.back().first + kept.back().second;

    int hMax = 1, vMax = 1;
    for (int c = 0; c < count; ++c) {
        hMax = std::max(hMax, comps[c].h);
        vMax = std::max(vMax, comps[c].v);
    }
    // One component alone is not interleaved: its blocks cover the picture.
    const bool single = count == 1;
    // Sizes round up to whole units. A 100 x 50 picture with 2 x 2 luma sampling has 7 * 4 = 28
    // units; with one component it has 13 * 7 = 91 blocks, whatever its sampling factors.
    const long mcus =
        single ? long((width + 7) / 8) * ((height + 7) / 8)
               : long((width + 8 * hMax - 1) / (8 * hMax)) * ((height + 8 * vMax - 1) / (8 * vMax));
    // Decodes the scan in file order and passes table index, symbol and extra bits to the
    // callbacks. It returns where reading stopped, or null for a bad stream. DC differences are
    // passed on as they are, so no prediction is needed.
    const auto walk = [&](auto&& onDc, auto&& onAc) -> const uint8_t* {
        Reader r{d + dataAt, d + size};
        for (long m = 0; m < mcus; ++m) {
            for (int s = 0; s < scanComps; ++s) {
                const Component& c = comps[scanOrder[s]];
                const int blocks = single ? 1 : c.h * c.v;
                for (int b = 0; b < blocks; ++b) {
                    const int sym = r.decode(tables[c.dc]);
                    // A DC symbol is the number of extra bits; differences of 8-bit samples need
                    // at most 11.
                    if (sym < 0 || sym > 11) return nullptr;
                    onDc(c.dc, sym, r.bits(sym));
                    for (int k = 1; k < 64;) {
                        const int rs = r.decode(tables[4 + c.ac]);
                        if (rs < 0) return nullptr;
                        const int run = rs >> 4, bits = rs & 15;
                        onAc(4 + c.ac, rs, r.bits(bits));
                        // Size 0 ends the block unless the run is 15, which stands for 16 zeros.
                        // Otherwise 0x23 skips two zeros and codes one value of 3 bits, taking k
                        // from 1 to 4. A block that reaches 64 exactly has no end symbol.
                        if (bits == 0 && run != 15) break; // end of block
                        k += run + 1;
                        if (k > 64) return nullptr;
                    }
                }
            }
            if (r.marker) return nullptr; // the data ended inside the picture
        }
        return r.p;
    };
    // Pass 1: the counts.
    const uint8_t* scanEnd = walk([&](int t, int sym, int) { ++tables[t].freq[size_t(sym)]; },
                                  [&](int t, int rs, int) { ++tables[t].freq[size_t(rs)]; });
    if (!scanEnd) return false;
    bool used[8]{};
    for (int c = 0; c < count; ++c)
        used[comps[c].dc] = used[4 + comps[c].ac] = true;
    // Tables that no component refers to have no counts and are dropped from the output.
    for (int t = 0; t < 8; ++t)
        if (used[t]) makeOptimalTable(&tables[t]);

    // The markers, the new tables before the scan, the scan, the rest of the file.
    QByteArray made;
    made.reserve(jpeg.size());
    made.append("\xFF\xD8", 2);
    for (const auto& [at, n] : kept) {
        if (at == scanAt) {
            for (int t = 0; t < 8; ++t) {
                if (!used[t]) continue;
                const Table& tb = tables[t];
                const int len = 2 + 1 + 16 + tb.newCount;
                made.append(char(0xFF)).append(char(0xC4));
                made.append(char(len >> 8)).append(char(len & 0xFF));
                // Class in the high half, number in the low one: index 6 is AC table 2, written as
                // 0x12.
                made.append(char(((t >= 4) << 4) | (t & 3)));
                for (int l = 1; l <= 16; ++l)
                    made.append(char(tb.bits[l]));
                made.append(reinterpret_cast<const char*>(tb.newValues), tb.newCount);
            }
        }
        made.append(reinterpret_cast<const char*>(d + at), qsizetype(n));
    }
    Writer w{&made};
    const auto codeOf = [&](int t, int sym, int extra, int bits) {
        const Table& tb = tables[t];
        w.put(tb.code[sym], tb.length[sym]);
        if (bits) w.put(uint32_t(extra), bits);
    };
    if (!walk([&](int t, int sym, int extra) { codeOf(t, sym, extra, sym); },
              [&](int t, int rs, int extra) { codeOf(t, rs, extra, rs & 15); }))
        return false;
    w.flush();
    made.append(reinterpret_cast<const char*>(scanEnd),
                qsizetype(d + size - scanEnd)); // the end marker and whatever follows
    if (made.size() >= jpeg.size()) return false;
    *out = std::move(made);
    return true;
}

} // namespace photo::jpeg
