#include "hidden/hidden_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

namespace hidden {

namespace {

// File managers read ".hidden" whole; a larger one is not ours to rewrite.
constexpr qint64 MaxHiddenFileBytes = 16 * 1024 * 1024;

struct Item {
    QString hiddenFile; // the ".hidden" of the item's folder
    QByteArray name;    // the item's name as the file system spells it
};

// The folder's ".hidden" and the item's name, or nothing for a path without
// a name of its own ("/", "").
bool itemOf(const QString& path, Item* out) {
    if (path.isEmpty()) return false;
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QFileInfo info(clean);
    const QString name = info.fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    out->hiddenFile = info.absolutePath() + QStringLiteral("/.hidden");
    out->name = QFile::encodeName(name);
    return true;
}

// The current ".hidden" bytes; a missing file is an empty one.
std::optional<QByteArray> readHiddenFile(const QString& file, records::IoStatus* st) {
    records::IoStatus err;
    auto bytes = records::readWholeFile(file, &err, MaxHiddenFileBytes);
    if (bytes) return bytes;
    if (err.code == ENOENT) return QByteArray();
    if (st) *st = err;
    return std::nullopt;
}

records::IoStatus store(const QString& file, const QByteArray& before, const QByteArray& after) {
    if (after == before) return {};
    if (after.isEmpty()) {
        if (::unlink(QFile::encodeName(file).constData()) != 0 && errno != ENOENT)
            return records::IoStatus::fromErrno(errno);
        return {};
    }
    return records::replaceFile(file, after);
}

// Calls f(line) for every line of contents, line break excluded; the last
// line need not end with a line break.
template <typename F> void forEachLine(const QByteArray& contents, F f) {
    qsizetype start = 0;
    while (start < contents.size()) {
        qsizetype end = contents.indexOf('\n', start);
        const bool broken = end >= 0;
        if (!broken) end = contents.size();
        f(QByteArrayView(contents).sliced(start, end - start), start, end + (broken ? 1 : 0));
        start = end + 1;
    }
}

} // namespace

bool hiddenListHas(const QByteArray& contents, const QByteArray& name) {
    bool found = false;
    forEachLine(contents, [&](QByteArrayView line, qsizetype, qsizetype) {
        if (line == name) found = true;
    });
    return found;
}

QByteArray hiddenListWith(const QByteArray& contents, const QByteArray& name) {
    if (name.isEmpty() || hiddenListHas(contents, name)) return contents;
    QByteArray out = contents;
    if (!out.isEmpty() && !out.endsWith('\n')) out += '\n';
    out += name;
    out += '\n';
    return out;
}

QByteArray hiddenListWithout(const QByteArray& contents, const QByteArray& name) {
    QByteArray out;
    out.reserve(contents.size());
    forEachLine(contents, [&](QByteArrayView line, qsizetype from, qsizetype to) {
        if (line != name) out += QByteArrayView(contents).sliced(from, to - from);
    });
    return out;
}

bool isHidden(const QString& path) {
    Item item;
    if (!itemOf(path, &item)) return false;
    const auto contents = readHiddenFile(item.hiddenFile, nullptr);
    return contents && hiddenListHas(*contents, item.name);
}

records::IoStatus hide(const QString& path) {
    Item item;
    if (!itemOf(path, &item)) return records::IoStatus::fromErrno(EINVAL);
    records::IoStatus st;
    const auto contents = readHiddenFile(item.hiddenFile, &st);
    if (!contents) return st;
    return store(item.hiddenFile, *contents, hiddenListWith(*contents, item.name));
}

records::IoStatus show(const QString& path) {
    Item item;
    if (!itemOf(path, &item)) return records::IoStatus::fromErrno(EINVAL);
    records::IoStatus st;
    const auto contents = readHiddenFile(item.hiddenFile, &st);
    if (!contents) return st;
    return store(item.hiddenFile, *contents, hiddenListWithout(*contents, item.name));
}

} // namespace hidden
