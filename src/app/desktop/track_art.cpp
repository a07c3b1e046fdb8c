#include "app/desktop/track_art.h"

#include "platform/file_names.h"
#include "records/safe_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>
#include <mutex>

extern "C" {
#include <libavformat/avformat.h>
}

namespace art {

namespace {

// libavformat is loaded when a picture is first asked for, not at start: the
// program would otherwise pay for loading the codecs before its window shows.
// By then the player has usually loaded it already.
struct AvFormat {
    decltype(&avformat_open_input) open = nullptr;
    decltype(&avformat_close_input) close = nullptr;
};

const AvFormat* avformat() {
    static AvFormat api;
    static std::once_flag once;
    std::call_once(once, [] {
        const QByteArray name = "libavformat.so." + QByteArray::number(LIBAVFORMAT_VERSION_MAJOR);
        void* lib = ::dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!lib) return;
        api.open = reinterpret_cast<decltype(api.open)>(::dlsym(lib, "avformat_open_input"));
        api.close = reinterpret_cast<decltype(api.close)>(::dlsym(lib, "avformat_close_input"));
    });
    return api.open && api.close ? &api : nullptr;
}

// The file name extension of a picture, from its first bytes.
const char* pictureExtension(QByteArrayView b) {
    if (b.startsWith("\xFF\xD8\xFF")) return ".jpg";
    if (b.startsWith("\x89PNG")) return ".png";
    if (b.startsWith("GIF8")) return ".gif";
    if (b.startsWith("BM")) return ".bmp";
    if (b.size() >= 12 && b.startsWith("RIFF") && b.sliced(8, 4) == "WEBP") return ".webp";
    return nullptr;
}

QByteArray readEmbedded(const QString& mediaFile) {
    const AvFormat* av = avformat();
    if (!av) return {};
    AVFormatContext* ctx = nullptr;
    if (av->open(&ctx, platform::encodeFileName(mediaFile).constData(), nullptr, nullptr) < 0)
        return {};
    QByteArray picture;
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        const AVStream* st = ctx->streams[i];
        if ((st->disposition & AV_DISPOSITION_ATTACHED_PIC) && st->attached_pic.size > 0) {
            picture = QByteArray(reinterpret_cast<const char*>(st->attached_pic.data),
                                 st->attached_pic.size);
            break;
        }
    }
    av->close(&ctx);
    return picture;
}

} // namespace

QString cacheFolder() {
    const QString xdg = qEnvironmentVariable("XDG_CACHE_HOME");
    const QString base =
        QDir::isAbsolutePath(xdg) ? xdg : QDir::homePath() + QStringLiteral("/.cache");
    return QDir::cleanPath(base + QStringLiteral("/kavelo"));
}

QString coverBeside(const QString& mediaFile) {
    static const QStringList stems = {QStringLiteral("cover"), QStringLiteral("folder"),
                                      QStringLiteral("front"), QStringLiteral("album"),
                                      QStringLiteral("albumart")};
    static const QStringList exts = {QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                     QStringLiteral("png"), QStringLiteral("webp"),
                                     QStringLiteral("bmp"), QStringLiteral("gif")};
    const QFileInfoList entries =
        QFileInfo(mediaFile).dir().entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    // The order of the stems decides between several candidates, not the folder's.
    for (const QString& stem : stems)
        for (const QFileInfo& f : entries)
            if (f.completeBaseName().compare(stem, Qt::CaseInsensitive) == 0 &&
                exts.contains(f.suffix().toLower()))
                return f.absoluteFilePath();
    return {};
}

QString embeddedArt(const QString& mediaFile, const QString& folder) {
    // Never a FIFO or a device: the probe below would wait on it.
    if (!platform::isRegularFile(mediaFile)) return {};
    const QFileInfo info(mediaFile);
    // Named after the file as it is now: an edited or replaced file gets a new picture.
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(platform::encodeFileName(info.absoluteFilePath()));
    h.addData(QByteArray::number(platform::fileSize(mediaFile)) + '|' +
              QByteArray::number(info.lastModified().toMSecsSinceEpoch()));
    const QString stem = folder + QStringLiteral("/art-") + QString::fromLatin1(h.result().toHex());
    for (const char* ext : {".jpg", ".png", ".gif", ".bmp", ".webp"})
        if (QFileInfo::exists(stem + QLatin1String(ext))) return stem + QLatin1String(ext);

    const QByteArray picture = readEmbedded(mediaFile);
    const char* ext = pictureExtension(picture);
    if (!ext) return {};
    if (!QDir().mkpath(folder)) return {};
    const QString path = stem + QLatin1String(ext);
    return records::replaceFile(path, picture) ? path : QString();
}

QString artFor(const QString& mediaFile) {
    const QString embedded = embeddedArt(mediaFile, cacheFolder());
    return embedded.isEmpty() ? coverBeside(mediaFile) : embedded;
}

} // namespace art
