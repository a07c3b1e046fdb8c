#include "photo/codecs/jpeg_dc.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace photo::jpeg {

namespace {

constexpr int Look = 14; // bits the fast tables look ahead

// One Huffman table. A code of at most Look bits is found in one look-up of
// the next Look bits: its length and symbol, and for skipping AC symbols an
// entry that may cover the code after it too. Longer codes go the canonical way.
struct Huffman {
    std::array<uint8_t, 1 << Look> length{}; // 0: a longer code
    std::array<uint8_t, 1 << Look> symbol{};
    // Skipping AC codes: see Pair.
    std::array<uint32_t, 1 << Look> skip{};
    int maxCode[17]{};
    int offset[17]{}; // symbol index of a code of that length: code + offset
    uint8_t values[256]{};
    bool defined = false;
};

// What skipping an AC symbol takes: its extra bits, and how far it moves
// along the block (0: the block ends).
struct Step {
    int extra, step;
};
Step stepOf(uint8_t symbol) {
    const int run = symbol >> 4, extra = symbol & 15;
    return {extra, extra ? run + 1 : (run == 15 ? 16 : 0)};
}

// An entry of the AC skip table: bits of the first symbol (code and extra
// bits, 5 bits) and its step (5 bits); where a second code follows within the
// bits looked at, the bits of both (6 bits), their steps (6 bits) and whether
// the second ends the block.
namespace Pair {
constexpr uint32_t HasFirst = 1u << 31, HasSecond = 1u << 30, SecondEnds = 1u << 29;
inline int bits1(uint32_t e) {
    return int(e & 31);
}
inline int step1(uint32_t e) {
    return int((e >> 5) & 31);
}
inline int bothBits(uint32_t e) {
    return int((e >> 10) & 63);
}
inline int bothSteps(uint32_t e) {
    return int((e >> 16) & 63);
}
} // namespace Pair

bool build(Huffman* h, const uint8_t* counts, const uint8_t* symbols, int total) {
    h->length.fill(0);
    h->skip.fill(0);
    std::memcpy(h->values, symbols, size_t(total));
    int code = 0, k = 0;
    for (int l = 1; l <= 16; ++l) {
        const int n = counts[l - 1];
        h->offset[l] = k - code;
        for (int i = 0; i < n; ++i, ++code, ++k) {
            if (code >= (1 << l)) return false; // more codes than the length allows
            if (l > Look) continue;
            const int first = code << (Look - l), count = 1 << (Look - l);
            for (int j = first; j < first + count; ++j) {
                h->length[j] = uint8_t(l);
                h->symbol[j] = symbols[k];
            }
        }
        h->maxCode[l] = n ? code - 1 : -1;
        code <<= 1;
    }
    // Where the code after the first one is within the bits looked at too,
    // both are skipped in one step.
    for (int i = 0; i < (1 << Look); ++i) {
        const int l1 = h->length[i];
        if (!l1) continue;
        const Step first = stepOf(h->symbol[i]);
        uint32_t e = Pair::HasFirst | uint32_t(l1 + first.extra) | uint32_t(first.step) << 5;
        const int bits1 = l1 + first.extra;
        if (first.step && bits1 < Look) {
            const int j = (i << bits1) & ((1 << Look) - 1);
            const int l2 = h->length[j];
            if (l2 && bits1 + l2 <= Look) {
                const Step second = stepOf(h->symbol[j]);
                e |= Pair::HasSecond | uint32_t(bits1 + l2 + second.extra) << 10 |
                     uint32_t(first.step + second.step) << 16 |
                     (second.step ? 0u : uint32_t(Pair::SecondEnds));
            }
        }
        h->skip[i] = e;
    }
    h->defined = true;
    return true;
}

// The entropy-coded bytes as bits: stuffed zero bytes taken out, and zeros
// fed past a marker or the end, counted, so that using them is noticed. All
// of it inline, so that the bits stay in registers.
struct Bits {
    const uint8_t* p;
    const uint8_t* end;
    uint64_t acc = 0;
    int n = 0;    // bits in acc, from its top
    int fake = 0; // of which the last ones are made up
    bool atMarker = false;

    [[gnu::always_inline]] void fill() {
        if (end - p >= 8) {
            // Eight bytes at once when none of them is 0xFF. Bits of a byte
            // only partly taken are put in again, the same, by the next fill.
            uint64_t w;
            std::memcpy(&w, p, 8);
            if (((~w - 0x0101010101010101ull) & w & 0x8080808080808080ull) == 0) {
                w = __builtin_bswap64(w);
                acc |= w >> n;
                const int bytes = (63 - n) >> 3;
                p += bytes;
                n += bytes * 8;
                return;
            }
        }
        while (n <= 56) {
            uint64_t b = 0;
            if (!atMarker && p < end) {
                b = *p;
                if (b != 0xFF) {
                    ++p;
                } else if (p + 1 < end && p[1] == 0) {
                    p += 2;
                } else {
                    atMarker = true;
                    b = 0;
                    fake += 8;
                }
            } else {
                fake += 8;
            }
            acc |= b << (56 - n);
            n += 8;
        }
    }
    [[gnu::always_inline]] void drop(int k) {
        acc <<= k;
        n -= k;
    }
    bool overrun() const { return n < fake; }
    // The next symbol of a table (n >= 32 on entry); -1 for no code.
    [[gnu::always_inline]] int decode(const Huffman& h) {
        const unsigned i = unsigned(acc >> (64 - Look));
        if (const int l = h.length[i]) {
            drop(l);
            return h.symbol[i];
        }
        const int bits16 = int(acc >> 48);
        for (int l = Look + 1; l <= 16; ++l) {
            const int c = bits16 >> (16 - l);
            if (c <= h.maxCode[l]) {
                drop(l);
                return h.values[(c + h.offset[l]) & 0xFF];
            }
        }
        return -1;
    }
};

struct Component {
    int id = 0, h = 1, v = 1, quant = 0;
    int dcTable = 0, acTable = 0;
};

int u16(const uint8_t* p) {
    return (p[0] << 8) | p[1];
}

uint8_t clampSample(int v) {
    return uint8_t(std::clamp(v, 0, 255));
}

// YCbCr to RGB with the fixed-point tables of the JPEG decoders.
struct ColourTables {
    int crR[256], cbB[256], crG[256], cbG[256];
    ColourTables() {
        constexpr int Half = 1 << 15;
        auto fix = [](double x) { return int(x * 65536 + 0.5); };
        for (int i = 0; i < 256; ++i) {
            const int x = i - 128;
            crR[i] = (fix(1.40200) * x + Half) >> 16;
            cbB[i] = (fix(1.77200) * x + Half) >> 16;
            crG[i] = -fix(0.71414) * x;
            cbG[i] = -fix(0.34414) * x + Half;
        }
    }
};

} // namespace

QImage decodeEighth(const QByteArray& jpeg) {
    const auto* d = reinterpret_cast<const uint8_t*>(jpeg.constData());
    const size_t size = size_t(jpeg.size());
    if (size < 4 || d[0] != 0xFF || d[1] != 0xD8) return {};
    // DC 0..3, AC 0..3; kept by the thread (fresh pages for each picture cost).
    thread_local const std::unique_ptr<Huffman[]> tables = std::make_unique<Huffman[]>(8);
    for (int t = 0; t < 8; ++t)
        tables[t].defined = false;
    int quant[4] = {0, 0, 0, 0};
    Component comps[3];
    int width = 0, height = 0, count = 0, restart = 0, adobeTransform = -1;
    size_t pos = 2;
    for (;;) {
        if (pos + 4 > size || d[pos] != 0xFF) return {};
        while (pos < size && d[pos] == 0xFF)
            ++pos;
        if (pos + 3 > size) return {};
        const int m = d[pos++];
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) continue; // no length
        if (m == 0xD9) return {};                            // no picture
        const size_t len = size_t(u16(d + pos));
        if (len < 2 || pos + len > size) return {};
        const uint8_t* seg = d + pos + 2;
        const size_t n = len - 2;
        pos += len;
        if (m == 0xC0 || m == 0xC1) {
            if (n < 6 || seg[0] != 8) return {};
            height = u16(seg + 1);
            width = u16(seg + 3);
            count = seg[5];
            if ((count != 1 && count != 3) || n < size_t(6 + 3 * count) || width <= 0 ||
                height <= 0)
                return {};
            for (int c = 0; c < count; ++c) {
                const uint8_t* f = seg + 6 + 3 * c;
                comps[c].id = f[0];
                comps[c].h = f[1] >> 4;
                comps[c].v = f[1] & 15;
                comps[c].quant = f[2];
                if (comps[c].h < 1 || comps[c].h > 4 || comps[c].v < 1 || comps[c].v > 4 ||
                    comps[c].quant > 3)
                    return {};
            }
        } else if (m >= 0xC2 && m <= 0xCF && m != 0xC4) {
            return {}; // progressive, lossless, arithmetic or hierarchical
        } else if (m == 0xC4) {
            for (size_t i = 0; i < n;) {
                const int tc = seg[i] >> 4, th = seg[i] & 15;
                if (tc > 1 || th > 3 || i + 17 > n) return {};
                int total = 0;
                for (int l = 0; l < 16; ++l)
                    total += seg[i + 1 + l];
                if (total > 256 || i + 17 + size_t(total) > n) return {};
                if (!build(&tables[tc * 4 + th], seg + i + 1, seg + i + 17, total)) return {};
                i += 17 + size_t(total);
            }
        } else if (m == 0xDB) {
            for (size_t i = 0; i < n;) {
                const int pq = seg[i] >> 4, tq = seg[i] & 15;
                const size_t bytes = pq ? 128 : 64;
                if (pq > 1 || tq > 3 || i + 1 + bytes > n) return {};
                quant[tq] = pq ? u16(seg + i + 1) : seg[i + 1];
                i += 1 + bytes;
            }
        } else if (m == 0xDD) {
            if (n < 2) return {};
            restart = u16(seg);
        } else if (m == 0xEE) {
            if (n >= 12 && std::memcmp(seg, "Adobe", 5) == 0) adobeTransform = seg[11];
        } else if (m == 0xDA) {
            if (count == 0 || n < 1 || seg[0] != count || n < size_t(4 + 2 * count)) return {};
            for (int c = 0; c < count; ++c) {
                const int id = seg[1 + 2 * c];
                Component* comp = nullptr;
                for (int k = 0; k < count; ++k)
                    if (comps[k].id == id) comp = &comps[k];
                if (!comp || comp != &comps[c]) return {}; // in the frame's order
                comp->dcTable = seg[2 + 2 * c] >> 4;
                comp->acTable = seg[2 + 2 * c] & 15;
                if (comp->dcTable > 3 || comp->acTable > 3 || !tables[comp->dcTable].defined ||
                    !tables[4 + comp->acTable].defined || quant[comp->quant] == 0)
                    return {};
            }
            const uint8_t* spectral = seg + 1 + 2 * count;
            if (spectral[0] != 0 || spectral[1] != 63 || spectral[2] != 0) return {};
            break;
        }
    }
    if (count == 3 && adobeTransform == 0) return {}; // RGB, not YCbCr

    int hMax = 1, vMax = 1;
    for (int c = 0; c < count; ++c) {
        hMax = std::max(hMax, comps[c].h);
        vMax = std::max(vMax, comps[c].v);
    }
    for (int c = 0; c < count; ++c)
        if (hMax % comps[c].h || vMax % comps[c].v) return {};
    // One component is coded block by block, whatever its factors say.
    if (count == 1) comps[0].h = comps[0].v = hMax = vMax = 1;
    const int mcuCols = (width + 8 * hMax - 1) / (8 * hMax);
    const int mcuRows = (height + 8 * vMax - 1) / (8 * vMax);
    std::vector<uint8_t> planes[3];
    int stride[3] = {0, 0, 0};
    for (int c = 0; c < count; ++c) {
        stride[c] = mcuCols * comps[c].h;
        planes[c].resize(size_t(stride[c]) * size_t(mcuRows * comps[c].v));
    }

    Bits bits{d + pos, d + size};
    int pred[3] = {0, 0, 0};
    int mcus = 0;
    for (int my = 0; my < mcuRows; ++my) {
        for (int mx = 0; mx < mcuCols; ++mx) {
            if (restart && mcus && mcus % restart == 0) {
                // The segment ends on a byte; a restart marker follows.
                const uint8_t* p = bits.p;
                while (p + 1 < bits.end && !(p[0] == 0xFF && p[1] != 0))
                    p += p[0] == 0xFF ? 2 : 1;
                if (p + 1 >= bits.end || (p[1] & 0xF8) != 0xD0) return {};
                bits = Bits{p + 2, d + size};
                pred[0] = pred[1] = pred[2] = 0;
            }
            for (int c = 0; c < count; ++c) {
                const Component& comp = comps[c];
                const Huffman& dc = tables[comp.dcTable];
                const Huffman& ac = tables[4 + comp.acTable];
                const int q = quant[comp.quant];
                for (int by = 0; by < comp.v; ++by) {
                    for (int bx = 0; bx < comp.h; ++bx) {
                        if (bits.n < 32) bits.fill();
                        const int s = bits.decode(dc);
                        if (s < 0 || s > 11) return {};
                        int diff = 0;
                        if (s) {
                            diff = int(bits.acc >> (64 - s));
                            bits.drop(s);
                            if (diff < (1 << (s - 1))) diff -= (1 << s) - 1;
                        }
                        // A DC value leaves the coefficients' 16 bits only in a
                        // damaged stream (2047 added block after block would
                        // overflow the predictor): the full decoder decides.
                        pred[c] += diff;
                        if (pred[c] < -32768 || pred[c] > 32767) return {};
                        const int64_t value = (int64_t(pred[c]) * q + 4) >> 3;
                        planes[c][size_t(my * comp.v + by) * size_t(stride[c]) +
                                  size_t(mx * comp.h + bx)] =
                            clampSample(int(std::clamp<int64_t>(value, -1024, 1024)) + 128);
                        for (int k = 1; k < 64;) {
                            if (bits.n < 32) bits.fill();
                            const unsigned i = unsigned(bits.acc >> (64 - Look));
                            if (const uint32_t e = ac.skip[i]) {
                                const int step = Pair::step1(e);
                                if ((e & Pair::HasSecond) && k + step < 64) {
                                    bits.drop(Pair::bothBits(e));
                                    if (e & Pair::SecondEnds) break;
                                    k += Pair::bothSteps(e);
                                    continue;
                                }
                                bits.drop(Pair::bits1(e));
                                if (!step) break;
                                k += step;
                                continue;
                            }
                            const int rs = bits.decode(ac);
                            if (rs < 0) return {};
                            if (rs & 15) {
                                bits.drop(rs & 15);
                                k += (rs >> 4) + 1;
                            } else if ((rs >> 4) == 15) {
                                k += 16;
                            } else {
                                break;
                            }
                        }
                    }
                }
            }
            if (bits.overrun()) return {}; // the stream ended inside the picture
            ++mcus;
        }
    }

    static const ColourTables colour;
    const int w8 = (width + 7) / 8, h8 = (height + 7) / 8;
    QImage img(w8, h8, QImage::Format_RGB32);
    if (img.isNull()) return {};
    for (int y = 0; y < h8; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        const uint8_t* rows[3];
        for (int c = 0; c < count; ++c)
            rows[c] = planes[c].data() + size_t(y * comps[c].v / vMax) * size_t(stride[c]);
        if (count == 1) {
            for (int x = 0; x < w8; ++x)
                line[x] = qRgb(rows[0][x], rows[0][x], rows[0][x]);
            continue;
        }
        for (int x = 0; x < w8; ++x) {
            const int yy = rows[0][x * comps[0].h / hMax];
            const int cb = rows[1][x * comps[1].h / hMax];
            const int cr = rows[2][x * comps[2].h / hMax];
            line[x] = qRgb(clampSample(yy + colour.crR[cr]),
                           clampSample(yy + ((colour.cbG[cb] + colour.crG[cr]) >> 16)),
                           clampSample(yy + colour.cbB[cb]));
        }
    }
    return img;
}

} // namespace photo::jpeg
