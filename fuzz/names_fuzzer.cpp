// List and record names: a typed list name, the record name of a film, and
// the case-insensitive lookup of the program's own names. Oracles: a name the
// list window accepts, and every record name, stays a direct child of its
// data folder; the lookup returns a name that matches the wanted one without
// regard to case (or the wanted one itself); name matching is symmetric and
// name order is a strict order; a numbered record name reads back as its
// number, and a name taken for a record's k-th name is that name.
#include "app/player_state.h"
#include "lists/list_file.h"
#include "records/film_records.h"
#include "records/names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>

namespace {
const QString& folder() {
    static QTemporaryDir* dir = [] {
        auto* d = new QTemporaryDir;
        for (const char* name : {"Evening.ini", "evening.INI", "STRASSE.ini", "x.ini", "X.INI"}) {
            QFile f(d->filePath(QString::fromUtf8(name)));
            if (!f.open(QIODevice::WriteOnly)) std::abort();
        }
        QDir(d->path()).mkdir(QStringLiteral("Kavelo_stop_list"));
        return d;
    }();
    static const QString path = dir->path();
    return path;
}

bool directChild(const QString& path) {
    const QFileInfo fi(path);
    const QString name = fi.fileName();
    return QFileInfo(fi.path()).absoluteFilePath() == QFileInfo(folder()).absoluteFilePath() &&
           !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           path == folder() + u'/' + name;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (text.contains(QChar(0))) return 0;           // no file name holds a NUL
    const qsizetype cut = text.indexOf(QChar(0x7c)); // '|' splits two names
    const QString a = cut < 0 ? text : text.left(cut);
    const QString b = cut < 0 ? QString() : text.mid(cut + 1);

    if (lists::isValidListName(a)) {
        const QString path = records::dataPath(folder(), a + QStringLiteral(".ini"));
        if (!directChild(path)) std::abort();
        if (!records::sameName(QFileInfo(path).fileName(), a + QStringLiteral(".ini")))
            std::abort();
    }
    const QString record = RecordNameOf(QStringLiteral("/films/") + a);
    if (record.contains(u'/') || !record.endsWith(QStringLiteral(".ini"))) std::abort();
    if (!directChild(records::dataPath(folder(), record))) std::abort();

    const QString found = records::existingName(folder(), a);
    if (!records::sameName(found, a)) std::abort();
    if (records::sameName(a, b) != records::sameName(b, a)) std::abort();
    if (!records::sameName(a, a)) std::abort();
    if (records::nameLess(a, a)) std::abort();
    if (records::nameLess(a, b) && records::nameLess(b, a)) std::abort();
    if (a != b && !records::nameLess(a, b) && !records::nameLess(b, a)) std::abort();

    for (int k : {1, 2, 10}) {
        const QString numbered = records::numberedRecordName(record, k);
        if (records::recordNameNumber(record, numbered) != k) std::abort();
        if (!directChild(folder() + u'/' + numbered)) std::abort();
    }
    if (const int k = records::recordNameNumber(a, b);
        k < 0 || (k > 0 && !records::sameName(records::numberedRecordName(a, k), b)))
        std::abort();
    return 0;
}
