#include "photo/codecs/jpeg_stream.h"
#include "platform/file_names.h"

#include "photo/codecs/jpeg_fast.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
// clang-format off
#include <jpeglib.h> // needs <cstdio> first
#include <jerror.h>
// clang-format on
#include <turbojpeg.h>

namespace photo::jpeg {

namespace {

constexpr size_t ReadChunk = 64 * 1024;
constexpr qsizetype WriteChunk = 256 * 1024;
// libjpeg's own tables and buffers besides the bands, generously.
constexpr qint64 CodecBytes = qint64(1) << 20;

// Errors end the work (a jump back to the caller); of the warnings the first
// is kept, as TurboJPEG keeps it: it tells a file cut short from a damaged one.
struct Errors {
    jpeg_error_mgr pub;
    std::jmp_buf* jump;
    bool warned;
    char first[JMSG_LENGTH_MAX];
};

[[noreturn]] void errorExit(j_common_ptr c) {
    std::longjmp(*reinterpret_cast<Errors*>(c->err)->jump, 1);
}

void emitMessage(j_common_ptr c, int level) {
    if (level >= 0) return; // trace messages
    auto* e = reinterpret_cast<Errors*>(c->err);
    if (!e->warned) {
        e->warned = true;
        (*c->err->format_message)(c, e->first);
    }
    ++c->err->num_warnings;
}

void initErrors(Errors* e, std::jmp_buf* jump) {
    jpeg_std_error(&e->pub);
    e->pub.error_exit = errorExit;
    e->pub.emit_message = emitMessage;
    e->jump = jump;
    e->warned = false;
    e->first[0] = 0;
}

// The file as libjpeg reads it: the header already read, then the rest in
// chunks. Its end is met as TurboJPEG's memory source meets it: a warning
// and an end marker made up, so a cut file reads the same both ways.
struct Source {
    jpeg_source_mgr pub;
    int fd;
    const QByteArray* head;
    bool headGiven;
    JOCTET buffer[ReadChunk];
};

void initSource(j_decompress_ptr) {}
void termSource(j_decompress_ptr) {}

boolean fillInput(j_decompress_ptr d) {
    auto* s = reinterpret_cast<Source*>(d->src);
    if (!s->headGiven) {
        s->headGiven = true;
        s->pub.next_input_byte = reinterpret_cast<const JOCTET*>(s->head->constData());
        s->pub.bytes_in_buffer = size_t(s->head->size());
        return TRUE;
    }
    ssize_t n = 0;
    if (s->fd >= 0) {
        do
            n = ::read(s->fd, s->buffer, ReadChunk);
        while (n < 0 && errno == EINTR);
    }
    if (n < 0) ERREXIT(d, JERR_FILE_READ);
    if (n == 0) {
        WARNMS(d, JWRN_JPEG_EOF);
        s->buffer[0] = 0xFF;
        s->buffer[1] = JPEG_EOI;
        n = 2;
    }
    s->pub.next_input_byte = s->buffer;
    s->pub.bytes_in_buffer = size_t(n);
    return TRUE;
}

void skipInput(j_decompress_ptr d, long count) {
    jpeg_source_mgr* src = d->src;
    if (count <= 0) return;
    while (count > long(src->bytes_in_buffer)) {
        count -= long(src->bytes_in_buffer);
        fillInput(d);
    }
    src->next_input_byte += count;
    src->bytes_in_buffer -= size_t(count);
}

// The output grows in a byte array in chunks.
struct Dest {
    jpeg_destination_mgr pub;
    QByteArray* out;
};

void growOutput(j_compress_ptr c, qsizetype used) {
    auto* d = reinterpret_cast<Dest*>(c->dest);
    const qsizetype more = std::max(WriteChunk, used / 4);
    try {
        d->out->resize(used + more);
    } catch (const std::bad_alloc&) {
        ERREXIT(c, JERR_OUT_OF_MEMORY);
    }
    d->pub.next_output_byte = reinterpret_cast<JOCTET*>(d->out->data()) + used;
    d->pub.free_in_buffer = size_t(more);
}

void initDest(j_compress_ptr c) {
    growOutput(c, 0);
}

boolean emptyOutput(j_compress_ptr c) {
    growOutput(c, reinterpret_cast<Dest*>(c->dest)->out->size());
    return TRUE;
}

void termDest(j_compress_ptr c) {
    auto* d = reinterpret_cast<Dest*>(c->dest);
    d->out->resize(d->out->size() - qsizetype(d->pub.free_in_buffer));
}

} // namespace

// One re-encode's libjpeg objects; the jump target is set by the function
// that drives them.
struct Codec {
    jpeg_decompress_struct d;
    jpeg_compress_struct c;
    Errors dErr, cErr;
    Source src;
    Dest dest;
    std::jmp_buf jump;
    bool made = false;

    Codec(int fd, const QByteArray* head, QByteArray* out) {
        initErrors(&dErr, &jump);
        initErrors(&cErr, &jump);
        d.err = &dErr.pub;
        c.err = &cErr.pub;
        // The libjpeg objects are made in start(), after the caller's setjmp:
        // making them can fail (out of memory) and jump.
        src = {};
        src.pub.init_source = initSource;
        src.pub.fill_input_buffer = fillInput;
        src.pub.skip_input_data = skipInput;
        src.pub.resync_to_restart = jpeg_resync_to_restart;
        src.pub.term_source = termSource;
        src.fd = fd;
        src.head = head;
        dest = {};
        dest.pub.init_destination = initDest;
        dest.pub.empty_output_buffer = emptyOutput;
        dest.pub.term_destination = termDest;
        dest.out = out;
    }
    // Makes the objects and reads the header; called after setjmp.
    void start() {
        jpeg_create_decompress(&d);
        jpeg_create_compress(&c);
        made = true;
        d.src = &src.pub;
        c.dest = &dest.pub;
        jpeg_read_header(&d, TRUE);
    }
    // Ends both; the decoder reads on to the end marker, where a cut file
    // shows. TurboJPEG's encoder fails on a warning of its own, and the whole
    // road then decodes instead.
    Streamed finish() {
        jpeg_finish_compress(&c);
        jpeg_finish_decompress(&d);
        if (cutShort()) return Streamed::CutShort;
        return cErr.warned ? Streamed::Declined : Streamed::Done;
    }
    ~Codec() {
        if (!made) return;
        jpeg_destroy_compress(&c);
        jpeg_destroy_decompress(&d);
    }
    // What the decoder's first warning says of the file.
    bool cutShort() const { return dErr.warned && endedEarlyMessage(dErr.first); }
};

namespace {

// TurboJPEG's encoder settings for its flags 0: quality as given, the fast
// DCT below 96, its sampling factors for the subsampling.
void encoderDefaults(j_compress_ptr c, J_COLOR_SPACE in, int components, int subsampling,
                     int quality) {
    c->in_color_space = in;
    c->input_components = components;
    jpeg_set_defaults(c);
    jpeg_set_quality(c, quality, TRUE);
    c->dct_method = quality >= 96 ? JDCT_ISLOW : JDCT_FASTEST;
    jpeg_set_colorspace(c, subsampling == TJSAMP_GRAY ? JCS_GRAYSCALE : JCS_YCbCr);
    for (int i = 0; i < c->num_components; ++i) {
        c->comp_info[i].h_samp_factor = i == 0 ? tjMCUWidth[subsampling] / 8 : 1;
        c->comp_info[i].v_samp_factor = i == 0 ? tjMCUHeight[subsampling] / 8 : 1;
    }
}

// TurboJPEG reads a few variables that change its encoder; with any of them
// set the bands could differ from it, so the whole road is taken.
bool encoderEnvironmentSet() {
    for (const char* name : {"TJ_OPTIMIZE", "TJ_ARITHMETIC", "TJ_RESTART", "TJ_PROGRESSIVE"}) {
        const char* v = std::getenv(name);
        if (v && *v) return true;
    }
    return false;
}

qint64 ceilDiv(qint64 a, qint64 b) {
    return (a + b - 1) / b;
}

} // namespace

struct StreamedFile::State {
    int fd = -1;
    qint64 fileSize = 0;
    QByteArray head; // the file up to a little past its markers
    HeaderFields fields;
    bool headerRead = false; // TurboJPEG reads the header cleanly
    int orientation = 1;
    // From libjpeg's own read of the header.
    int components = 0;
    int hSamp[4] = {}, vSamp[4] = {};
    bool multiScan = false;

    ~State() {
        if (fd >= 0) ::close(fd);
    }

    // Back to the first byte after the head, for a new decoder.
    bool rewind() const { return fd >= 0 && ::lseek(fd, head.size(), SEEK_SET) == head.size(); }

    // The sampling factors are the ones TurboJPEG's encoder writes for the
    // subsampling, so one band decoded is one band to encode.
    bool factorsMatch() const {
        const int sub = fields.subsampling;
        if (sub < 0 || sub >= TJ_NUMSAMP) return false;
        const int wanted = sub == TJSAMP_GRAY ? 1 : 3;
        if (components != wanted) return false;
        for (int i = 0; i < components; ++i) {
            const int h = i == 0 ? tjMCUWidth[sub] / 8 : 1, v = i == 0 ? tjMCUHeight[sub] / 8 : 1;
            if (hSamp[i] != h || vSamp[i] != v) return false;
        }
        return true;
    }

    // The decoder's coefficients of the whole picture, which a progressive or
    // multi-scan file needs whatever the output.
    qint64 coefficientBytes() const {
        if (!multiScan) return 0;
        int maxH = 1, maxV = 1;
        for (int i = 0; i < components; ++i) {
            maxH = std::max(maxH, hSamp[i]);
            maxV = std::max(maxV, vSamp[i]);
        }
        qint64 sum = 0;
        for (int i = 0; i < components; ++i) {
            const qint64 wb = ceilDiv(qint64(fields.width) * hSamp[i], 8 * maxH);
            const qint64 hb = ceilDiv(qint64(fields.height) * vSamp[i], 8 * maxV);
            sum += (ceilDiv(wb, hSamp[i]) * hSamp[i]) * (ceilDiv(hb, vSamp[i]) * vSamp[i]) *
                   DCTSIZE2 * qint64(sizeof(JCOEF));
        }
        return sum;
    }
};

StreamedFile::StreamedFile(const QString& path) : m(std::make_unique<State>()) {
    State& s = *m;
    s.fd = ::open(platform::encodeFileName(path).constData(),
                  O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (s.fd < 0) return;
    struct stat st {};
    if (::fstat(s.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(s.fd);
        s.fd = -1;
        return;
    }
    s.fileSize = st.st_size;
    // The head: whole marker segments and a little more, so the headers read
    // from it say what they would say of the whole file.
    for (;;) {
        const qsizetype had = s.head.size();
        s.head.resize(had + qsizetype(ReadChunk));
        ssize_t n;
        do
            n = ::read(s.fd, s.head.data() + had, ReadChunk);
        while (n < 0 && errno == EINTR);
        s.head.resize(had + std::max<qsizetype>(0, n));
        if (n < 0) {
            ::close(s.fd);
            s.fd = -1;
            return;
        }
        if (!looksLikeJpeg(s.head) && s.head.size() >= 4) return;
        const qsizetype end = markersEnd(s.head);
        if (n == 0 || (end >= 0 && s.head.size() >= end + 1024)) break;
    }
    if (!readHeaderFields(s.head, &s.fields)) return;
    s.headerRead = true;
    s.orientation = exifOrientation(s.head);

    // The sampling factors and scans, as libjpeg reads them from the head.
    auto codec = std::make_unique<Codec>(-1, &s.head, nullptr);
    if (setjmp(codec->jump)) return;
    codec->start();
    if (codec->dErr.warned) return;
    s.components = std::min(codec->d.num_components, 4);
    for (int i = 0; i < s.components; ++i) {
        s.hSamp[i] = codec->d.comp_info[i].h_samp_factor;
        s.vSamp[i] = codec->d.comp_info[i].v_samp_factor;
    }
    s.multiScan = jpeg_has_multiple_scans(&codec->d);
}

StreamedFile::~StreamedFile() = default;

QSize StreamedFile::uprightSize() const {
    if (!m->headerRead) return {};
    const QSize stored(m->fields.width, m->fields.height);
    return m->orientation >= 5 ? stored.transposed() : stored;
}

qint64 StreamedFile::fileSize() const {
    return m->fileSize;
}

qint64 StreamedFile::recompressCost(int quality) const {
    const State& s = *m;
    Q_UNUSED(quality);
    if (!s.headerRead || s.components == 0 || encoderEnvironmentSet()) return 0;
    if (s.fields.colorspace != TJCS_YCbCr && s.fields.colorspace != TJCS_GRAY) return 0;
    if (!s.factorsMatch()) return 0;
    const qint64 pixels = qint64(s.fields.width) * s.fields.height;
    // A band of every component, twice (decoder and encoder), and the output:
    // at most a byte a pixel for a photo at any quality, or the file's own size.
    const qint64 band = qint64(s.fields.width + 64) * 16 * 3 * 2;
    return s.head.size() + qint64(ReadChunk) + CodecBytes + band + s.coefficientBytes() +
           std::max(s.fileSize, pixels);
}

Streamed StreamedFile::recompress(int quality, QByteArray* out) {
    if (recompressCost(quality) <= 0 || !m->rewind()) return Streamed::Declined;
    const int q = std::clamp(quality, 0, 100);
    const QByteArray markers = keptMarkers(m->head);
    return withCodec(out, [&](Codec& k) { return recompressBands(k, q, markers); });
}

// Runs work on libjpeg objects of its own; an error anywhere in libjpeg jumps
// back here. The work keeps no objects with destructors on the stack.
Streamed StreamedFile::withCodec(QByteArray* out, const std::function<Streamed(Codec&)>& work) {
    out->clear();
    auto k = std::make_unique<Codec>(m->fd, &m->head, out);
    if (setjmp(k->jump)) return Streamed::Declined;
    k->start();
    return work(*k);
}

Streamed StreamedFile::recompressBands(Codec& k, int q, const QByteArray& markers) {
    j_decompress_ptr d = &k.d;
    j_compress_ptr c = &k.c;
    d->raw_data_out = TRUE;
    jpeg_start_decompress(d);

    // The encoder TurboJPEG sets up for YUV planes.
    c->image_width = d->image_width;
    c->image_height = d->image_height;
    encoderDefaults(c, JCS_EXT_RGB, 3, m->fields.subsampling, q);
    c->raw_data_in = TRUE;
    jpeg_start_compress(c, TRUE);
    // The kept segments follow the encoder's JFIF segment, where
    // withMarkers puts them.
    for (qsizetype pos = 0; pos + 4 <= markers.size();) {
        const auto* p = reinterpret_cast<const JOCTET*>(markers.constData()) + pos;
        const unsigned len = (unsigned(p[2]) << 8) | p[3];
        jpeg_write_marker(c, p[1], p + 4, len - 2);
        pos += 2 + qsizetype(len);
    }

    // One iMCU row of each component. The planes TurboJPEG passes between
    // decoder and encoder are pw x ph (the size rounded up to the sampling
    // factors); the encoder fills the blocks past them by repeating the last
    // column and row. The same is done here to each band.
    const int n = c->num_components;
    JSAMPARRAY band[MAX_COMPONENTS];
    int pw[MAX_COMPONENTS], ph[MAX_COMPONENTS], iw[MAX_COMPONENTS], th[MAX_COMPONENTS];
    for (int i = 0; i < n; ++i) {
        const jpeg_component_info& ci = c->comp_info[i];
        iw[i] = int(ci.width_in_blocks) * DCTSIZE;
        th[i] = ci.v_samp_factor * DCTSIZE;
        const int mh = c->max_h_samp_factor, mv = c->max_v_samp_factor;
        pw[i] = int((c->image_width + mh - 1) / mh * mh) * ci.h_samp_factor / mh;
        ph[i] = int((c->image_height + mv - 1) / mv * mv) * ci.v_samp_factor / mv;
        band[i] = (*d->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(d), JPOOL_IMAGE,
                                          JDIMENSION(iw[i]), JDIMENSION(th[i]));
    }
    const int rowsPerBand = c->max_v_samp_factor * DCTSIZE;
    for (int row = 0; row < int(c->image_height); row += rowsPerBand) {
        jpeg_read_raw_data(d, band, JDIMENSION(rowsPerBand));
        for (int i = 0; i < n; ++i) {
            const int crow = row * c->comp_info[i].v_samp_factor / c->max_v_samp_factor;
            const int have = std::min(th[i], ph[i] - crow);
            for (int j = 0; j < have; ++j)
                std::memset(band[i][j] + pw[i], band[i][j][pw[i] - 1], size_t(iw[i] - pw[i]));
            for (int j = have; j < th[i]; ++j)
                std::memcpy(band[i][j], band[i][have - 1], size_t(iw[i]));
        }
        jpeg_write_raw_data(c, band, JDIMENSION(rowsPerBand));
    }
    return k.finish();
}

namespace {
// The stored size jpeg::decode decodes to for an upright size wanted: the
// smallest of 1/2, 1/4, 1/8 still at least as large, or the whole size.
QSize dctSize(int width, int height, QSize wantStored) {
    for (int denom : {8, 4, 2}) {
        const tjscalingfactor f{1, denom};
        const int sw = TJSCALED(width, f), sh = TJSCALED(height, f);
        if (sw >= wantStored.width() && sh >= wantStored.height()) return {sw, sh};
    }
    return {width, height};
}
} // namespace

qint64 StreamedFile::scaleCost(QSize want) const {
    const State& s = *m;
    if (!s.headerRead || s.components == 0 || s.orientation != 1 || encoderEnvironmentSet())
        return 0;
    if (s.fields.colorspace == TJCS_CMYK || s.fields.colorspace == TJCS_YCCK) return 0;
    if (!want.isValid() || want.isEmpty() || dctSize(s.fields.width, s.fields.height, want) != want)
        return 0;
    const qint64 pixels = qint64(want.width()) * want.height();
    // The decoder's band and its upsampling rows, the encoder's, and the output.
    const qint64 band = qint64(want.width() + 64) * 4 * 16 * 4;
    return s.head.size() + qint64(ReadChunk) + CodecBytes + band + s.coefficientBytes() + pixels;
}

Streamed StreamedFile::scaleToJpeg(QSize want, QByteArray* out) {
    if (scaleCost(want) <= 0 || !m->rewind()) return Streamed::Declined;
    // The scaling factor TurboJPEG picks for that size: the first of its
    // list (largest first) that does not exceed it.
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    tjscalingfactor pick{0, 0};
    for (int i = 0; i < count && factors; ++i)
        if (TJSCALED(m->fields.width, factors[i]) <= want.width() &&
            TJSCALED(m->fields.height, factors[i]) <= want.height()) {
            pick = factors[i];
            break;
        }
    if (pick.denom == 0) return Streamed::Declined;
    return withCodec(out, [&](Codec& k) {
        j_decompress_ptr d = &k.d;
        j_compress_ptr c = &k.c;
        d->out_color_space = JCS_EXT_BGRA;
        d->scale_num = unsigned(pick.num);
        d->scale_denom = unsigned(pick.denom);
        jpeg_start_decompress(d);
        if (int(d->output_width) != want.width() || int(d->output_height) != want.height())
            return Streamed::Declined;

        // jpeg::encode's settings: 32-bit pixels, 4:2:0, quality 75.
        c->image_width = d->output_width;
        c->image_height = d->output_height;
        encoderDefaults(c, JCS_EXT_BGRX, 4, TJSAMP_420, 75);
        jpeg_start_compress(c, TRUE);
        constexpr int BandRows = 16;
        JSAMPARRAY rows = (*d->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(d), JPOOL_IMAGE,
                                                  d->output_width * 4, BandRows);
        while (d->output_scanline < d->output_height) {
            const JDIMENSION got = jpeg_read_scanlines(d, rows, BandRows);
            jpeg_write_scanlines(c, rows, got);
        }
        return k.finish();
    });
}

} // namespace photo::jpeg
