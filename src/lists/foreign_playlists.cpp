/*
 * Turns the bytes of M3U, PLS and XSPF playlists into locations, and writes a list out as M3U8.
 * readPlaylistFile loads the file and works out its folder, readPlaylist picks the reader, and
 * each reader passes its raw entries to addLocation, which resolves them through locationOf and
 * keeps to the entry limit. An unusable entry is left out without failing the playlist. Names are
 * converted as file system bytes in both directions, and the writer escapes or prefixes the lines
 * that the M3U reader would otherwise misread.
 */
#include "lists/foreign_playlists.h"
#include <QCoreApplication>

#include "platform/file_names.h"
#include "records/safe_file.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cerrno>

namespace lists {

namespace {

bool startsWithCi(QStringView s, QLatin1StringView prefix) {
    return s.startsWith(prefix, Qt::CaseInsensitive);
}

// A line's bytes as text, every byte of a name that is not UTF-8 kept.
QString textOf(QByteArrayView line) {
    // linesOf splits at '\n' alone, so a line that ended in CRLF still carries its '\r' here.
    if (line.endsWith('\r')) line.chop(1);
    return platform::decodeFileName(line);
}

// The lines of bytes, a UTF-8 byte order mark dropped.
QList<QByteArrayView> linesOf(QByteArrayView bytes) {
    // Left in place, the mark would hide the '#' of a first comment line, or keep "[playlist]"
    // from being recognised.
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
    QList<QByteArrayView> lines;
    // The views point into the caller's buffer, which must outlive them. Empty lines in the middle
    // are kept, but a final '\n' adds none: "a\n" gives just "a".
    while (!bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        lines << (end < 0 ? bytes : bytes.first(end));
        bytes = end < 0 ? QByteArrayView() : bytes.sliced(end + 1);
    }
    return lines;
}

void addLocation(QStringList& out, const QString& entry, const QString& folder) {
    // Counts accepted entries, so those left out use up no room.
    if (out.size() >= MaxPlaylistEntries) return;
    const QString l = locationOf(entry, folder);
    // A NUL ends a file name early: such an entry would name another file.
    if (!l.isEmpty() && !l.contains(QChar(0))) out << l;
}

} // namespace

QString pathOfFileAddress(const QString& address) {
    if (!startsWithCi(address, QLatin1StringView("file:"))) return {};
    QString rest = address.mid(5);
    if (rest.startsWith(u"//")) {
        const qsizetype slash = rest.indexOf(u'/', 2);
        const QString host = rest.mid(2, slash < 0 ? -1 : slash - 2);
        if (!host.isEmpty() && host.compare(u"localhost", Qt::CaseInsensitive) != 0) return {};
        rest = slash < 0 ? QString() : rest.mid(slash);
    }
    // Cut before the escapes are decoded, so that an escaped %3F or %23 stays part of the name.
    const qsizetype end = rest.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (end >= 0) rest.truncate(end);
    if (!rest.startsWith(u'/')) return {};
    // The escapes are the name's bytes: decoded as bytes, not as UTF-8 text.
    const QString name = platform::unescapeFileName(rest);
    return name.isEmpty() ? QString() : QDir::cleanPath(name);
}

QString locationOf(const QString& entry, const QString& folder) {
    const QString e = entry.trimmed();
    if (e.isEmpty()) return {};
    if (isAddress(e)) {
        // An address is one line of printable text; anything else is not an address.
        for (const QChar c : e)
            if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.isSpace()) return {};
        return e;
    }
    if (startsWithCi(e, QLatin1StringView("file:"))) return pathOfFileAddress(e);
    // With folder /v/lists, the entry "../a.mp4" becomes /v/a.mp4.
    const QString path = QDir::cleanPath(e.startsWith(u'/') ? e : folder + u'/' + e);
    // An existing file wins over an address look-alike ("a:b.mp4").
    if (platform::fileExists(path)) return path;
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (scheme.match(e).hasMatch()) return {}; // rtsp://, C:\..., anything else
    // Lists written on Windows separate folders with backslashes.
    if (e.contains(u'\\') && !e.startsWith(u'/')) {
        // Used only when the converted path exists, since a backslash is also a legal character in
        // a Unix file name.
        const QString forward = QDir::cleanPath(folder + u'/' + QString(e).replace(u'\\', u'/'));
        if (platform::fileExists(forward)) return forward;
    }
    // A path that does not exist is still returned, so a missing file keeps its place among the
    // locations.
    return path;
}

// M3U needs no header, so no input is refused here: every line that is not a comment is tried as
// an entry.
std::optional<QStringList> readM3u(QByteArrayView bytes, const QString& folder) {
    QStringList out;
    for (QByteArrayView line : linesOf(bytes)) {
        // #EXTM3U, #EXTINF and every other directive or comment.
        if (line.trimmed().startsWith('#')) continue;
        addLocation(out, textOf(line), folder);
    }
    return out;
}

std::optional<QStringList> readPls(QByteArrayView bytes, const QString& folder) {
    bool inPlaylist = false, sawSection = false;
    QMap<qint64, QString> files; // FileN by N: the order the numbers give
    for (QByteArrayView raw : linesOf(bytes)) {
        const QString line = textOf(raw).trimmed();
        if (line.startsWith(u'[')) {
            inPlaylist = line.compare(u"[playlist]", Qt::CaseInsensitive) == 0;
            sawSection = sawSection || inPlaylist;
            continue;
        }
        if (!inPlaylist || !startsWithCi(line, QLatin1StringView("file"))) continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) continue;
        bool ok = false;
        // The line starts with "file", so eq is at least 4 and the length cannot be negative.
        // "File12=x" has eq 6 and gives "12"; "file=x" gives an empty text, which is not a number
        // and is skipped.
        const qint64 n = QStringView(line).mid(4, eq - 4).trimmed().toLongLong(&ok);
        // The first line with a given number wins over later ones.
        if (!ok || files.contains(n)) continue;
        if (files.size() >= MaxPlaylistEntries) continue;
        files.insert(n, line.mid(eq + 1));
    }
    if (!sawSection) return std::nullopt;
    QStringList out;
    for (const QString& f : std::as_const(files))
        addLocation(out, f, folder);
    return out;
}

std::optional<QStringList> readXspf(QByteArrayView bytes, const QString& folder) {
    QXmlStreamReader xml(bytes.toByteArray());
    QStringList out;
    bool sawPlaylist = false, inTrack = false, trackHasLocation = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringView name = xml.name();
            if (name == u"playlist") {
                sawPlaylist = true;
            } else if (name == u"track") {
                inTrack = true;
                trackHasLocation = false;
            } else if (name == u"location" && inTrack && !trackHasLocation) {
                trackHasLocation = true; // a track's later locations are alternatives
                const QString uri = xml.readElementText(QXmlStreamReader::SkipChildElements);
                if (xml.hasError()) break;
                QString entry = uri.trimmed();
                // A relative reference is a URI too: its escapes are the name's bytes.
                static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
                // Entries with a scheme keep their escapes: locationOf decodes file: addresses
                // itself, and decoding here too would do it twice.
                if (!scheme.match(entry).hasMatch())
                    entry = platform::unescapeFileName(entry);
                addLocation(out, entry, folder);
            }
        } else if (xml.isEndElement() && xml.name() == u"track") {
            inTrack = false;
        }
    }
    // An error anywhere discards the entries already collected, so a damaged file never gives half
    // a list.
    if (xml.hasError() || !sawPlaylist) return std::nullopt;
    return out;
}

std::optional<QStringList> readPlaylist(PlaylistKind kind, QByteArrayView bytes,
                                        const QString& folder) {
    switch (kind) {
    case PlaylistKind::M3u:
        return readM3u(bytes, folder);
    case PlaylistKind::Pls:
        return readPls(bytes, folder);
    case PlaylistKind::Xspf:
        return readXspf(bytes, folder);
    case PlaylistKind::None:
        break;
    }
    return std::nullopt;
}

PlaylistRead readPlaylistFile(const QString& path) {
    PlaylistRead r;
    records::IoStatus st;
    const auto bytes = records::readWholeFile(path, &st, MaxPlaylistBytes);
    if (!bytes) {
        r.error = st.code == EFBIG ? QCoreApplication::translate("foreign_playlists",
                                                                 "it is too large for a playlist")
                                   : st.message;
        return r;
    }
    // "/films/a.m3u" gives "/films"; "/a.m3u" gives an empty string, for which the root is passed
    // below.
    const QString folder = path.left(path.lastIndexOf(u'/'));
    r.locations =
        readPlaylist(playlistKindOf(path), *bytes, folder.isEmpty() ? QStringLiteral("/") : folder);
    if (!r.locations)
        r.error = QCoreApplication::translate("foreign_playlists",
                                              "it is not a playlist that can be read");
    return r;
}

QByteArray writeM3u8(const QList<ExportEntry>& entries, const QString& folder) {
    // The closing slash keeps /films2/a.mp4 from counting as inside /films.
    const QString base = QDir::cleanPath(folder) + u'/';
    QByteArray out = "#EXTM3U\n";
    for (const ExportEntry& e : entries) {
        QString line, title;
        if (isAddress(e.location)) {
            line = title = e.location;
        } else {
            const QString path = QDir::cleanPath(e.location);
            title = path.section(u'/', -1);
            line = path.startsWith(base) ? path.mid(base.size()) : path;
            static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
            // readM3u would split, skip or trim such a line. The address is built from the whole
            // path because pathOfFileAddress accepts only absolute ones.
            const bool unsafe = line.contains(u'\n') || line.contains(u'\r') ||
                                line.startsWith(u'#') || line != line.trimmed();
            if (unsafe)
                line = QStringLiteral("file://") +
                       QString::fromLatin1(platform::encodeFileName(path).toPercentEncoding("/"));
            else if (scheme.match(line).hasMatch())
                line.prepend(u"./"); // "a:b.mp4" is a file here, not an address
        }
        // A line break in the title would end the #EXTINF line early and leave its remainder to be
        // read as an entry.
        title.replace(u'\n', u' ').replace(u'\r', u' ');
        out += "#EXTINF:" + QByteArray::number(e.seconds < 0 ? -1 : e.seconds) + ',' +
               platform::encodeFileName(title) + '\n';
        out += platform::encodeFileName(line) + '\n';
    }
    return out;
}

} // namespace lists
