#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fixtures {

QString media(const QString& name) {
    return QStringLiteral(KAVELO_TEST_MEDIA_DIR "/") + name;
}

ProgramFolder::ProgramFolder() : m_previous(QDir::currentPath()) {
    QDir::setCurrent(m_dir.path());
}

ProgramFolder::~ProgramFolder() {
    QDir::setCurrent(m_previous);
}

QString writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return path;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace fixtures
