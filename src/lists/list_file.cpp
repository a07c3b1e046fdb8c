#include "lists/list_file.h"
#include <QCoreApplication>

#include "app/player_state.h"
#include "records/record_io.h"
#include "records/safe_file.h"

#include <QFileInfo>

namespace lists {

using records::RecordReader;
using records::RecordWriter;

QByteArray encodeList(const ListContents& list) {
    RecordWriter w;
    const int count = int(list.entries.size());
    w.writeUInt32(list.signature);
    w.writeInt32(count);
    for (const ListEntry& e : list.entries)
        w.writeInt32(e.loudness);
    for (const ListEntry& e : list.entries)
        w.writeInt32(int32_t(2 * e.path.size()));
    for (const ListEntry& e : list.entries)
        w.writeUInt8(uint8_t(e.mark));
    for (const ListEntry& e : list.entries)
        w.writePathBytes(e.path.left(MaxPathUnits), MaxPathUnits);
    return w.take();
}

std::optional<ListContents> decodeList(QByteArrayView bytes) {
    RecordReader r(bytes);
    const auto magic = r.readUInt32();
    const auto count = r.readInt32();
    if (!magic || *magic != ListMagic || !count || *count < 1 || *count > MaxEntries)
        return std::nullopt;
    const int c = *count;
    // The three tables must all be there before anything is taken from them.
    if (r.remaining() < qsizetype(9) * c) return std::nullopt;
    ListContents list;
    list.signature = *magic;
    list.entries.resize(c);
    QList<int32_t> nameBytes(c);
    for (int i = 0; i < c; ++i)
        list.entries[i].loudness = *r.readInt32();
    for (int i = 0; i < c; ++i) {
        nameBytes[i] = *r.readInt32();
        if (nameBytes[i] < 2 || !records::validPathBytes(nameBytes[i], MaxPathUnits))
            return std::nullopt;
    }
    for (int i = 0; i < c; ++i) {
        const char m = char(*r.readUInt8());
        if (m != '0' && m != '1') return std::nullopt;
        list.entries[i].mark = m;
    }
    for (int i = 0; i < c; ++i) {
        auto path = r.readPathBytes(nameBytes[i], MaxPathUnits);
        if (!path) return std::nullopt;
        list.entries[i].path = *path;
    }
    return list;
}

ListContents listFromState(const PlayerState& s) {
    ListContents list;
    list.signature = s.ListSignature;
    const int count = qBound(0, s.ListCount, MaxEntries);
    list.entries.reserve(count);
    for (int i = 1; i <= count; ++i) {
        const char mark = i - 1 < s.ListMarks.size() ? s.ListMarks[i - 1] : '0';
        list.entries.append({s.ListFiles[i], s.ListLoudness[i], mark});
    }
    return list;
}

void listToState(const ListContents& list, PlayerState& s) {
    const int count = int(qMin<qsizetype>(list.entries.size(), MaxEntries));
    s.ListMarks.clear();
    for (int i = 1; i <= MaxEntries; ++i) {
        if (i <= count) {
            const ListEntry& e = list.entries[i - 1];
            s.ListFiles[i] = e.path;
            s.ListNameBytes[i] = int(2 * e.path.size());
            s.ListLoudness[i] = e.loudness;
            s.ListMarks.append(e.mark);
        } else {
            // Nothing of an earlier, longer list stays behind.
            s.ListFiles[i].clear();
            s.ListNameBytes[i] = 0;
            s.ListLoudness[i] = 0;
        }
    }
    s.ListCount = count;
    s.ListSignature = list.signature;
}

namespace {
ListFileResult failed(const records::IoStatus& st) {
    return {ListFileStatus::Failed, st.message};
}
ListFileResult notAList() {
    return {ListFileStatus::NotAList, {}};
}

bool isFile(const QString& path) {
    return records::isRegularFile(path);
}
} // namespace

ListFileResult loadList(const QString& path, PlayerState& s) {
    records::IoStatus st;
    // A list is at most 8 + 9 * 1000 + 1000 * 2000 bytes.
    const auto bytes =
        records::readWholeFile(path, &st, 8 + 9 * MaxEntries + MaxEntries * 2 * MaxPathUnits + 1);
    if (!bytes) return st.code == EFBIG ? notAList() : failed(st);
    const auto list = decodeList(*bytes);
    if (!list) return notAList();
    listToState(*list, s);
    return {};
}

ListFileResult keepList(const QString& path, const PlayerState& s) {
    if (!isFile(path)) return notAList();
    const auto st = records::replaceFile(path, encodeList(listFromState(s)));
    return st ? ListFileResult{} : failed(st);
}

ListFileResult createListFile(const QString& path, const QStringList& files) {
    ListContents list;
    for (const QString& f : files.mid(0, MaxEntries))
        list.entries.append({f, 0, '0'});
    const auto st = records::replaceFile(path, encodeList(list));
    return st ? ListFileResult{} : failed(st);
}

ListFileResult writeListLoudness(const QString& path, const PlayerState& s) {
    records::IoStatus st;
    const auto head =
        records::readWholeFile(path, &st, 8 + 9 * MaxEntries + MaxEntries * 2 * MaxPathUnits + 1);
    if (!head) return st.code == EFBIG ? notAList() : failed(st);
    // The block is written in place, entry by entry: only into a file that
    // holds exactly the entries in memory, in the same order (a keep that
    // failed, or a file replaced meanwhile, would give the values to the
    // wrong films).
    const auto onDisk = decodeList(*head);
    if (!onDisk || s.ListCount < 1 || s.ListCount > MaxEntries ||
        onDisk->entries.size() != s.ListCount)
        return notAList();
    for (int i = 1; i <= s.ListCount; ++i)
        if (onDisk->entries[i - 1].path != s.ListFiles[i]) return notAList();
    RecordWriter w;
    for (int i = 1; i <= s.ListCount; ++i)
        w.writeInt32(s.ListLoudness[i]);
    st = records::writeAt(path, LoudnessOffset, w.data());
    return st ? ListFileResult{} : failed(st);
}

QString displayLine(const QString& path, char mark, bool fullName) {
    QString line = fullName ? path : QFileInfo(path).fileName();
    if (mark == '1') line += QCoreApplication::translate("list_file", "  EDITED VIDEO");
    return line;
}

bool isValidListName(const QString& name) {
    // A line break would make the chooser show the name as two lines that
    // name no file.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0)) &&
           !name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r'));
}

} // namespace lists
