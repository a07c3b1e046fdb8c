// The command line and the file:// addresses that come through it (a later
// start hands its file over as one, the media controls send one). The input
// is the arguments, split at NUL bytes, each decoded as main() decodes them.
// Oracles: a file to open is an http(s) address kept as given or an
// absolute, clean local path (files refused beside it are said apart); the first of
// the files is the file; the address a later start makes of a local path
// reads back as the same path, byte for byte; every argument taken alone as
// an address (as the running program takes one) gives such a file or none;
// the help and the errors in another language change no decision, and the
// names put into the translated errors come through whole.
#include "app/desktop/command_line.h"
#include "app/desktop/single_instance.h"
#include "app/translations.h"
#include "platform/file_names.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <cstdlib>

namespace {

bool isWebAddress(const QString& f) {
    return f.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           f.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

void checkFile(const QString& f) {
    if (f.isEmpty() || f.contains(QChar(0))) std::abort();
    if (isWebAddress(f)) return;
    if (!f.startsWith(u'/') || QDir::cleanPath(f) != f) std::abort();
}

void checkResult(const CommandLine& c) {
    if (c.exit) {
        if (c.exitCode != 0 && c.exitCode != 2) std::abort();
        if (!c.file.isEmpty()) std::abort();
        return;
    }
    if (c.picture && c.file.isEmpty()) std::abort();
    if (c.file.isEmpty()) return;
    checkFile(c.file);
    if (c.files.isEmpty() || c.files.first() != c.file) std::abort();
    for (const QString& f : c.files)
        checkFile(f);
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
    static const app::EarlyTranslator german(QLocale(QLocale::German, QLocale::Germany));
    const CommandLine de = parseCommandLine(arguments, [](const char* context, const char* text) {
        return german.translate(context, text);
    });
    if (de.exit != c.exit || de.exitCode != c.exitCode || de.files != c.files ||
        de.picture != c.picture || de.several != c.several || de.out.isEmpty() != c.out.isEmpty() ||
        de.err.isEmpty() != c.err.isEmpty() || de.refused.isEmpty() != c.refused.isEmpty())
        std::abort();
    if (!c.file.isEmpty() && !isWebAddress(c.file)) {
        // The hand-over of a later start: its address is the running program's file.
        // It names one file, so it is a picture as that file alone would be,
        // whatever else stood beside it on the command line.
        const CommandLine back = asAddress(session::fileAddress(c.file));
        if (back.file != c.file || back.picture != asAddress(c.file).picture) std::abort();
    }
    for (qsizetype i = 1; i < arguments.size(); ++i)
        checkResult(asAddress(arguments[i]));
    return 0;
}
