#include "hidden/hidden_store.h"
#include <QCoreApplication>

#include "app/player_state.h"
#include "hidden/hidden_state.h"
#include "records/names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace hidden {

QString latentFolder() {
    return records::dataPath(State().ProgramDir, QStringLiteral("Latent list"));
}

QString passwordPath() {
    return records::dataPath(latentFolder(), QStringLiteral("Password KV.ini"));
}

QString latentListPath() {
    return records::dataPath(latentFolder(), QStringLiteral("Latent list KV.ini"));
}

records::IoStatus ensureLatentFolder() {
    const QString folder = latentFolder();
    if (!QFileInfo(folder).isDir()) {
        if (!QDir().mkpath(State().ProgramDir)) return records::IoStatus::fromErrno(EACCES);
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
            return records::IoStatus::fromErrno(errno);
    }
    if (!hidden::isHidden(folder)) hidden::hide(folder);
    return {};
}

records::IoStatus writePrivateFile(const QString& path, QByteArrayView bytes) {
    records::IoStatus st = records::replaceFile(path, bytes);
    // The folder admits the user alone, so the file is never readable by
    // others in between.
    if (st && ::chmod(QFile::encodeName(path).constData(), 0600) != 0)
        st = records::IoStatus::fromErrno(errno);
    return st;
}

records::IoStatus removeFile(const QString& path) {
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        return records::IoStatus::fromErrno(errno);
    return {};
}

} // namespace hidden
