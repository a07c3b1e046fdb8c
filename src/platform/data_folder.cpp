#include "platform/data_folder.h"
#include "platform/error_text.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString cleanFolder(const QString& dir) {
    QString clean = QDir::cleanPath(QDir::current().absoluteFilePath(dir));
    if (clean.size() > 1 && clean.endsWith(QLatin1Char('/'))) clean.chop(1);
    return clean;
}

} // namespace

QString dataHomePath() {
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    return QDir::isAbsolutePath(xdg) ? xdg : QDir::homePath() + QStringLiteral("/.local/share");
}

QString defaultDataFolderPath() {
    return cleanFolder(dataHomePath() + QStringLiteral("/kavelo"));
}

QString dataFolderPath() {
    const QString dir = qEnvironmentVariable("KAVELO_DATA_DIR");
    return dir.isEmpty() ? defaultDataFolderPath() : cleanFolder(dir);
}

QString prepareDataFolder(const QString& path) {
    // Each missing component is made 0700 as it is created: the records are the user's own.
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString at;
    for (const QString& part : parts) {
        at += QLatin1Char('/') + part;
        const QByteArray native = QFile::encodeName(at);
        struct stat st {};
        if (::stat(native.constData(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return errorText(ENOTDIR);
            continue;
        }
        if (errno != ENOENT) return errorText(errno);
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return errorText(errno);
    }
    const QByteArray native = QFile::encodeName(path);
    if (::access(native.constData(), W_OK | X_OK) != 0) return errorText(errno);
    return {};
}

} // namespace platform
