/*
 * Turns a list into the bytes of its file and back, and does the reading and writing of that file.
 * Bytes read from disk pass through decodeList before their contents are used, so loading and the
 * loudness write refuse the same malformed files. Whole lists go out through encodeList and
 * records::replaceFile. The loudness write instead patches a block inside the existing file, after
 * checking that the file still holds the same paths as memory.
 */
#include "lists/list_file.h"
#include <QCoreApplication>

#include "platform/file_names.h"
#include "records/record_io.h"
#include "records/safe_file.h"

#include <QFileInfo>

namespace lists {

using records::RecordReader;
using records::RecordWriter;

// Writes column by column, hence one pass per field. Two entries with the paths "/a" and "/bc"
// give the header in bytes 0..7, loudness in 8..15, path lengths 4 and 6 in 16..23, marks in
// 24..25 and the paths from 26.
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
    // An entry takes 4 + 4 + 1 bytes in the tables, so a count of 3 needs 27 bytes after the
    // header. Because of that check the table reads below are dereferenced without a test of their
    // own.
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
        // The table check does not cover the paths, whose sizes vary, so each read is tested.
        // Bytes after the last path are ignored.
        auto path = r.readPathBytes(nameBytes[i], MaxPathUnits);
        if (!path) return std::nullopt;
        list.entries[i].path = *path;
    }
    return list;
}

namespace {
ListFileResult failed(const records::IoStatus& st) {
    return {ListFileStatus::Failed, st.message};
}
ListFileResult notAList() {
    return {ListFileStatus::NotAList, {}};
}

} // namespace

ListFileResult loadList(const QString& path, ListContents& into) {
    records::IoStatus st;
    // A list is at most 8 + 9 * 1000 + 1000 * 2000 bytes.
    const auto bytes =
        records::readWholeFile(path, &st, 8 + 9 * MaxEntries + MaxEntries * 2 * MaxPathUnits + 1);
    // The limit comes to 2009009 bytes. EFBIG therefore means a file longer than any list, which
    // is answered as NotAList and not as a read error.
    if (!bytes) return st.code == EFBIG ? notAList() : failed(st);
    const auto list = decodeList(*bytes);
    if (!list) return notAList();
    into = *list;
    return {};
}

ListFileResult keepList(const QString& path, const ListContents& list) {
    // Tested first so that a keep does not create a file where the list has gone.
    if (!platform::isRegularFile(path)) return notAList();
    const auto st = records::replaceFile(path, encodeList(list));
    return st ? ListFileResult{} : failed(st);
}

ListFileResult createListFile(const QString& path, const QStringList& files) {
    ListContents list;
    // Paths after the first 1000 are dropped. Pass at least one: decodeList refuses a count of 0.
    for (const QString& f : files.mid(0, MaxEntries))
        list.entries.append({f, 0, '0'});
    const auto st = records::replaceFile(path, encodeList(list));
    return st ? ListFileResult{} : failed(st);
}

ListFileResult writeListLoudness(const QString& path, const ListContents& list) {
    records::IoStatus st;
    const auto head =
        records::readWholeFile(path, &st, 8 + 9 * MaxEntries + MaxEntries * 2 * MaxPathUnits + 1);
    if (!head) return st.code == EFBIG ? notAList() : failed(st);
    // The block is written in place, entry by entry: only into a file that
    // holds exactly the entries in memory, in the same order (a keep that
    // failed, or a file replaced meanwhile, would give the values to the
    // wrong films).
    const auto onDisk = decodeList(*head);
    const qsizetype count = list.entries.size();
    if (!onDisk || count < 1 || count > MaxEntries || onDisk->entries.size() != count)
        return notAList();
    // Only paths are compared; differing marks or loudness do not stop the write.
    for (qsizetype i = 0; i < count; ++i)
        if (onDisk->entries[i].path != list.entries[i].path) return notAList();
    RecordWriter w;
    for (const ListEntry& e : list.entries)
        w.writeInt32(e.loudness);
    // The block has the size of the one it covers: three entries fill bytes 8..19, and the path
    // lengths from 20 on stay.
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
