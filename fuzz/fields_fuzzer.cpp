// The little-endian field reader every record reader is built on. The input's
// first bytes are a script of reads, the rest the record. Oracles: no read
// goes past the end; a refused read leaves the position where it was; an
// accepted read advances by exactly its size; whatever was read, written
// back with the field writer, gives the bytes it was read from.
#include "records/record_io.h"

#include <QByteArray>
#include <cstdlib>

using records::RecordReader;
using records::RecordWriter;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t steps = qMin<size_t>(data[0], size - 1);
    const QByteArrayView script(reinterpret_cast<const char*>(data + 1), qsizetype(steps));
    const QByteArrayView record(reinterpret_cast<const char*>(data + 1 + steps),
                                qsizetype(size - 1 - steps));
    RecordReader r(record);
    RecordWriter w;
    for (char op : script) {
        const qsizetype before = r.position();
        qsizetype expected = 0;
        bool ok = false;
        switch (uint8_t(op) % 7) {
        case 0:
            if (auto v = r.readInt32()) ok = true, expected = 4, w.writeInt32(*v);
            break;
        case 1:
            if (auto v = r.readUInt32()) ok = true, expected = 4, w.writeUInt32(*v);
            break;
        case 2:
            if (auto v = r.readInt64()) ok = true, expected = 8, w.writeInt64(*v);
            break;
        case 3:
            if (auto v = r.readUInt8()) ok = true, expected = 1, w.writeUInt8(*v);
            break;
        case 4:
            if (auto v = r.readPath()) {
                ok = true, expected = 4 + 2 * v->size();
                if (v->size() > records::MaxPathUnits || !w.writePath(*v)) std::abort();
            }
            break;
        case 5: {
            const qsizetype n = uint8_t(op) / 7;
            if (auto v = r.readBytes(n)) ok = true, expected = n, w.writeBytes(*v);
            break;
        }
        case 6: {
            // A path whose byte count is held elsewhere (a table): taken from the script.
            const int32_t count = int32_t(uint8_t(op) / 7) * 2 - 2;
            if (auto v = r.readPathBytes(count)) {
                ok = true, expected = count;
                if (!w.writePathBytes(*v)) std::abort();
            }
            break;
        }
        }
        if (r.position() != before + (ok ? expected : 0)) std::abort();
        if (r.position() > record.size() || r.remaining() < 0) std::abort();
    }
    if (w.data() != record.first(r.position())) std::abort();
    return 0;
}
