#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace fixtures {

QString media(const QString& name) {
    return QStringLiteral(KAVELO_TEST_MEDIA_DIR "/") + name;
}

ProgramFolder::ProgramFolder()
    : m_previous(QDir::currentPath()), m_previousData(qgetenv("KAVELO_DATA_DIR")),
      m_hadData(qEnvironmentVariableIsSet("KAVELO_DATA_DIR")) {
    QDir::setCurrent(m_dir.path());
    qputenv("KAVELO_DATA_DIR", QFile::encodeName(m_dir.path()));
}

ProgramFolder::~ProgramFolder() {
    QDir::setCurrent(m_previous);
    if (m_hadData)
        qputenv("KAVELO_DATA_DIR", m_previousData);
    else
        qunsetenv("KAVELO_DATA_DIR");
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

QString copyMedia(const QString& name, const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(media(name), path)) << path.toStdString();
    return path;
}

QString pathOfLength(const QString& base, int n, const QString& fileName) {
    QString p = base;
    while (n - p.size() - 1 > fileName.size()) {
        const int room = n - p.size() - 1 - fileName.size() - 1; // "/" + folder + "/" + file
        p += QLatin1Char('/') + QString(qBound(1, room, 200), QLatin1Char('d'));
    }
    p += QLatin1Char('/') + fileName;
    EXPECT_EQ(p.size(), n);
    return p;
}

} // namespace fixtures
