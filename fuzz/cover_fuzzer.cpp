// The cover file reader: the stored picture path as raw UTF-16LE code units.
// Oracles: at most 2000 code units are taken; writing the path back gives the
// file's bytes up to the last whole code unit taken.
#include "app/cover_file.h"

#include <QByteArray>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = cover::decodePath(bytes);
    if (path.size() > cover::MaxPathUnits) std::abort();
    const qsizetype units = qMin<qsizetype>(bytes.size() / 2, cover::MaxPathUnits);
    if (path.size() != units) std::abort();
    if (cover::encodePath(path) != bytes.left(2 * units)) std::abort();
    return 0;
}
