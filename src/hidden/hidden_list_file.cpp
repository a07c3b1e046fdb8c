#include "hidden/hidden_list_file.h"
#include <QCoreApplication>

#include "records/record_io.h"

namespace hidden {

QString ending(Kind kind, bool hidden) {
    if (kind == Kind::Folder)
        return hidden ? QStringLiteral("  FOLDER IS LATENT") : QStringLiteral("  FOLDER          ");
    return hidden ? QStringLiteral("  FILE IS LATENT  ") : QStringLiteral("  FILE            ");
}

QString makeLine(const QString& path, Kind kind, bool hidden) {
    return path + ending(kind, hidden);
}

ListLine parseLine(const QString& line) {
    ListLine out;
    if (line.size() < EndingChars) {
        out.path = line;
        return out;
    }
    const qsizetype at = line.size() - EndingChars;
    out.path = line.left(at);
    const QChar kind = line[at + 3];
    const QChar state = line[at + 15];
    if (kind == QLatin1Char('I')) {
        out.kind = Kind::File;
        out.hidden = state == QLatin1Char('T');
    } else if (kind == QLatin1Char('O')) {
        out.kind = Kind::Folder;
        out.hidden = state == QLatin1Char('E');
    }
    return out;
}

QStringList splitListText(const QString& text) {
    QStringList lines;
    const qsizetype nul = text.indexOf(QChar(0));
    const QStringView t = QStringView(text).left(nul < 0 ? text.size() : nul);
    qsizetype start = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c != u'\r' && c != u'\n') continue;
        lines << t.sliced(start, i - start).toString();
        if (c == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < t.size()) lines << t.sliced(start).toString();
    return lines;
}

QString joinListText(const QStringList& lines) {
    QString text;
    for (const QString& l : lines)
        text += l + QStringLiteral("\r\n");
    return text;
}

ListFile decodeListFile(QByteArrayView bytes) {
    ListFile out;
    if (bytes.size() <= 5) return out; // absent
    if (bytes.size() > MaxListFileBytes) {
        out.state = ReadState::Damaged;
        return out;
    }
    // Kept as stored, a negative value too: the window lays out its own width.
    out.width = records::getInt32(bytes.data());
    const qsizetype units = (bytes.size() - 4) / 2;
    QString text(units, Qt::Uninitialized);
    const auto* p = reinterpret_cast<const uchar*>(bytes.data()) + 4;
    qsizetype n = 0;
    for (; n < units; ++n) {
        const char16_t u = char16_t(p[2 * n] | (p[2 * n + 1] << 8));
        if (u == 0) break;
        text[n] = QChar(u);
    }
    text.truncate(n);
    out.state = ReadState::Loaded;
    out.lines = splitListText(text);
    out.text = std::move(text);
    return out;
}

QByteArray encodeListFile(int32_t width, const QStringList& lines) {
    records::RecordWriter w;
    w.writeInt32(width);
    const QString text = joinListText(lines);
    QByteArray units(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        units[2 * i] = char(u & 0xFF);
        units[2 * i + 1] = char(u >> 8);
    }
    w.writeBytes(units);
    return w.take();
}

} // namespace hidden
