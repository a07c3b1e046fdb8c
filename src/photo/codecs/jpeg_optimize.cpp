#include "photo/codecs/jpeg_optimize.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
// clang-format off
#include <jpeglib.h> // needs <cstdio> first
// clang-format on

namespace photo::jpeg {

namespace {

struct Errors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    bool warned = false;
};

[[noreturn]] void errorExit(j_common_ptr c) {
    std::longjmp(reinterpret_cast<Errors*>(c->err)->jump, 1);
}

void emitMessage(j_common_ptr c, int level) {
    if (level < 0) reinterpret_cast<Errors*>(c->err)->warned = true;
}

// Both codecs and the output buffer, released whichever way the work ends.
struct Transcode {
    jpeg_decompress_struct in{};
    jpeg_compress_struct out{};
    Errors inErr, outErr;
    bool inMade = false, outMade = false;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    ~Transcode() {
        if (outMade) jpeg_destroy_compress(&out);
        if (inMade) jpeg_destroy_decompress(&in);
        std::free(buffer);
    }
};

bool run(Transcode& t, const QByteArray& jpeg) {
    t.in.err = jpeg_std_error(&t.inErr.pub);
    t.inErr.pub.error_exit = errorExit;
    t.inErr.pub.emit_message = emitMessage;
    t.out.err = jpeg_std_error(&t.outErr.pub);
    t.outErr.pub.error_exit = errorExit;
    t.outErr.pub.emit_message = emitMessage;
    if (setjmp(t.inErr.jump) || setjmp(t.outErr.jump)) return false;
    jpeg_create_decompress(&t.in);
    t.inMade = true;
    jpeg_create_compress(&t.out);
    t.outMade = true;
    jpeg_mem_src(&t.in, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_save_markers(&t.in, JPEG_COM, 0xFFFF);
    for (int m = 0; m < 16; ++m)
        jpeg_save_markers(&t.in, JPEG_APP0 + m, 0xFFFF);
    if (jpeg_read_header(&t.in, TRUE) != JPEG_HEADER_OK) return false;
    if (t.in.progressive_mode || t.in.arith_code) return false;
    jvirt_barray_ptr* coefficients = jpeg_read_coefficients(&t.in);
    if (!coefficients || t.inErr.warned) return false;
    jpeg_mem_dest(&t.out, &t.buffer, &t.size);
    jpeg_copy_critical_parameters(&t.in, &t.out);
    t.out.optimize_coding = TRUE;
    jpeg_write_coefficients(&t.out, coefficients);
    // The markers as they were, but the JFIF and Adobe segments the encoder
    // writes itself from the copied parameters.
    for (jpeg_saved_marker_ptr m = t.in.marker_list; m; m = m->next) {
        const bool jfif =
            m->marker == JPEG_APP0 && m->data_length >= 5 && std::memcmp(m->data, "JFIF", 5) == 0;
        const bool adobe = m->marker == JPEG_APP0 + 14 && m->data_length >= 5 &&
                           std::memcmp(m->data, "Adobe", 5) == 0;
        if ((jfif && t.out.write_JFIF_header) || (adobe && t.out.write_Adobe_marker)) continue;
        jpeg_write_marker(&t.out, m->marker, m->data, m->data_length);
    }
    jpeg_finish_compress(&t.out);
    jpeg_finish_decompress(&t.in);
    return !t.inErr.warned && !t.outErr.warned;
}

} // namespace

qint64 optimizeCost(qint64 jpegBytes, int width, int height) {
    const qint64 blocks = (qint64(width) + 15) / 8 * ((qint64(height) + 15) / 8);
    return blocks * 64 * 2 * 3 + 2 * jpegBytes + (qint64(1) << 20);
}

bool optimizeCoding(const QByteArray& jpeg, QByteArray* out) {
    Transcode t;
    if (!run(t, jpeg) || !t.buffer || t.size == 0) return false;
    if (qint64(t.size) >= jpeg.size()) return false;
    *out = QByteArray(reinterpret_cast<const char*>(t.buffer), qsizetype(t.size));
    return true;
}

} // namespace photo::jpeg
