// The command line and the file:// addresses that come through it (a later
// start hands its file over as one, the media controls send one). The input
// is the arguments, split at NUL bytes, each decoded as main() decodes them.
// Oracles: a file to open is an absolute, clean local path and never comes
// with a refusal; the address a later start makes of that path reads back as
// the same path, byte for byte; every argument taken alone as an address (as
// the running program takes one) gives such a path or none.
#include "app/desktop/command_line.h"
#include "app/desktop/single_instance.h"
#include "platform/file_names.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <cstdlib>

namespace {

void checkResult(const CommandLine& c) {
    if (c.exit) {
        if (c.exitCode != 0 && c.exitCode != 2) std::abort();
        if (!c.file.isEmpty()) std::abort();
        return;
    }
    if (!c.refused.isEmpty() && !c.file.isEmpty()) std::abort();
    if (c.picture && c.file.isEmpty()) std::abort();
    if (c.file.isEmpty()) return;
    if (!c.file.startsWith(u'/') || QDir::cleanPath(c.file) != c.file) std::abort();
    if (c.file.contains(QChar(0))) std::abort();
}

CommandLine asAddress(const QString& address) {
    return parseCommandLine({QStringLiteral("kavelo"), QStringLiteral("--"), address});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192) return 0; // a few arguments of a few long names
    const QList<QByteArray> parts =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)).split('\0');
    if (parts.size() > 16) return 0;
    QStringList arguments{QStringLiteral("kavelo")};
    for (const QByteArray& p : parts)
        arguments << platform::decodeFileName(p);

    const CommandLine c = parseCommandLine(arguments);
    checkResult(c);
    if (!c.file.isEmpty()) {
        // The hand-over of a later start: its address is the running program's file.
        const CommandLine back = asAddress(session::fileAddress(c.file));
        if (back.file != c.file || back.picture != c.picture) std::abort();
    }
    for (qsizetype i = 1; i < arguments.size(); ++i)
        checkResult(asAddress(arguments[i]));
    return 0;
}
