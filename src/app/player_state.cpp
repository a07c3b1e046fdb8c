#include "app/player_state.h"

#include "platform/locations.h"
#include "records/names.h"

#include <QDir>
#include <QFileInfo>

namespace {
PlayerState& instance() {
    static PlayerState s;
    return s;
}
} // namespace

PlayerState& State() {
    return instance();
}

void ResetState() {
    instance() = PlayerState{};
}

QString RecordNameOf(const QString& path) {
    const QFileInfo info(path);
    QString name = (info.suffix().isEmpty() ? info.fileName() : info.completeBaseName()) +
                   QStringLiteral(".ini");
    // An address is named by all of it after the scheme: the last part alone
    // ("index.m3u8", "watch?v=...") is shared by many streams. The folder
    // signs become spaces and the name keeps within a file name's length.
    if (platform::isAddress(path))
        name = path.section(QStringLiteral("://"), 1).replace(u'/', u' ').left(160).trimmed() +
               QStringLiteral(".ini");
    // The record's name is listed as one line and stored as UTF-8: a line
    // break would split it and a byte that is not UTF-8 (kept as a lone
    // surrogate) would not come back from the listing. Such characters
    // become U+FFFD; the record itself keeps the film's whole path.
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < name.size() &&
                          QChar::isLowSurrogate(name[i + 1].unicode());
        if (pair) {
            ++i;
            continue;
        }
        if ((c < 0x20 && c != u'\t') || c == 0x7f || c == 0x2028 || c == 0x2029 ||
            QChar::isSurrogate(c))
            name[i] = QChar::ReplacementCharacter;
    }
    return name;
}

QString DataPath(const QString& name) {
    // The program's own folders and files, found whatever their letter case.
    return records::dataPath(State().ProgramDir, name);
}
