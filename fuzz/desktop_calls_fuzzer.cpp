// The arguments of the calls other programs make on the session bus: the
// media controls' Seek, SetPosition and Volume, and the addresses a later
// start hands over (the running program opens the first). The input: four
// 8-byte numbers (position, offset, duration, volume), then the addresses,
// split at NUL bytes.
// Oracles: every jump lands inside the film or goes to the next clip, only
// past the end; a position outside the film is ignored; the loudness is a
// width of the bar; a handed-over address is an absolute, clean local path
// or nothing, and the address of that path reads back as the same path.
#include "app/desktop/command_line.h"
#include "app/desktop/mpris_arguments.h"
#include "app/desktop/single_instance.h"
#include "platform/file_names.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <cstdlib>
#include <cstring>

namespace {

template <typename T> T take(const uint8_t*& data, size_t& size) {
    T v{};
    if (size >= sizeof v) {
        std::memcpy(&v, data, sizeof v);
        data += sizeof v;
        size -= sizeof v;
    }
    return v;
}

void checkNumbers(long long position, long long offsetUs, long long duration, double volume) {
    const mprisargs::SeekAnswer a = mprisargs::seekBy(position, offsetUs, duration);
    if (!a.next && (a.target < 0 || a.target > std::max(0LL, duration))) std::abort();
    // Forward from inside the film by no more than what is left: never the next clip.
    if (a.next && duration >= 0 && position >= 0 && position <= duration && offsetUs >= 0 &&
        offsetUs <= (duration - position) / mprisargs::UnitsPerUs)
        std::abort();
    if (const auto t = mprisargs::positionTarget(offsetUs, duration)) {
        if (*t < 0 || *t > duration || *t != offsetUs * mprisargs::UnitsPerUs) std::abort();
    } else if (offsetUs >= 0 && duration >= 0 && offsetUs <= duration / mprisargs::UnitsPerUs) {
        std::abort();
    }
    const int w = mprisargs::loudnessWidth(volume, 81);
    if (w < 1 || w > 81) std::abort();
}

void checkAddress(const QString& address) {
    const CommandLine c =
        parseCommandLine({QStringLiteral("kavelo"), QStringLiteral("--"), address});
    if (c.exit) std::abort(); // after "--" nothing is an option
    if (c.file.isEmpty()) return;
    if (!c.refused.isEmpty()) std::abort();
    // An http(s) address is kept as it came, for the engine to fetch.
    if (c.file.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        c.file.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        if (c.file != address) std::abort();
        return;
    }
    if (!c.file.startsWith(u'/') || QDir::cleanPath(c.file) != c.file) std::abort();
    const CommandLine back = parseCommandLine(
        {QStringLiteral("kavelo"), QStringLiteral("--"), session::fileAddress(c.file)});
    if (back.file != c.file) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192) return 0;
    const auto position = take<long long>(data, size);
    const auto offset = take<long long>(data, size);
    const auto duration = take<long long>(data, size);
    const auto volume = take<double>(data, size);
    checkNumbers(position, offset, duration, volume);
    const QList<QByteArray> parts =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)).split('\0');
    if (parts.size() > 16) return 0;
    // The bus delivers text: what a caller sends is valid Unicode.
    for (const QByteArray& p : parts)
        checkAddress(QString::fromUtf8(p));
    return 0;
}
