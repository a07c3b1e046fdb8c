#include "playback/tracks.h"
#include <QCoreApplication>

#include "engine/mpv_names.h"
#include "playback/loudness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace tracks {

namespace {

QJsonArray arrayOf(const QByteArray& json) {
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    return doc.isArray() ? doc.array() : QJsonArray();
}

Kind kindOf(const QString& type) {
    using namespace mpvname::track;
    if (type == QLatin1String(Video)) return Kind::Video;
    if (type == QLatin1String(Audio)) return Kind::Audio;
    if (type == QLatin1String(Subtitle)) return Kind::Subtitle;
    return Kind::Other;
}

// The next id after current in ids, going round through `off` when one is given.
int64_t nextIn(const QList<int64_t>& ids, int64_t current, bool withOff) {
    if (ids.isEmpty()) return 0;
    const qsizetype at = ids.indexOf(current);
    if (at < 0) return ids.first(); // off, or a track that is gone
    if (at + 1 < ids.size()) return ids[at + 1];
    return withOff ? 0 : ids.first();
}

QList<int64_t> idsOf(const QList<Track>& all, Kind kind) {
    QList<int64_t> ids;
    for (const Track& t : all)
        if (t.kind == kind) ids << t.id;
    return ids;
}

} // namespace

const Track* findTrack(const QList<Track>& all, Kind kind, int64_t id) {
    for (const Track& t : all)
        if (t.kind == kind && t.id == id) return &t;
    return nullptr;
}

QList<Track> parseTrackList(const QByteArray& json) {
    using namespace mpvname::track;
    QList<Track> out;
    for (const QJsonValue& v : arrayOf(json)) {
        const QJsonObject o = v.toObject();
        const QJsonValue id = o.value(QLatin1String(Id));
        // Ids are small whole numbers; anything else is not a track of ours.
        if (!id.isDouble() || id.toDouble() < 1 || id.toDouble() > 1e9 ||
            id.toDouble() != std::floor(id.toDouble()))
            continue;
        Track t;
        t.id = int64_t(id.toDouble());
        t.kind = kindOf(o.value(QLatin1String(Type)).toString());
        t.language = o.value(QLatin1String(Lang)).toString();
        t.title = o.value(QLatin1String(Title)).toString();
        t.selected = o.value(QLatin1String(Selected)).toBool();
        t.external = o.value(QLatin1String(External)).toBool();
        t.file = o.value(QLatin1String(ExternalFilename)).toString();
        t.albumArt = o.value(QLatin1String(AlbumArt)).toBool();
        out << t;
    }
    return out;
}

QList<Chapter> parseChapterList(const QByteArray& json) {
    using namespace mpvname::chapter;
    QList<Chapter> out;
    for (const QJsonValue& v : arrayOf(json)) {
        const QJsonObject o = v.toObject();
        const QJsonValue time = o.value(QLatin1String(Time));
        if (!time.isDouble() || !std::isfinite(time.toDouble())) continue;
        out << Chapter{o.value(QLatin1String(Title)).toString(), std::max(0.0, time.toDouble())};
    }
    return out;
}

QList<Track> ofKind(const QList<Track>& all, Kind kind) {
    QList<Track> out;
    for (const Track& t : all)
        if (t.kind == kind) out << t;
    return out;
}

int64_t selectedId(const QList<Track>& all, Kind kind) {
    for (const Track& t : all)
        if (t.kind == kind && t.selected) return t.id;
    return 0;
}

bool hasVideo(const QList<Track>& all) {
    return std::any_of(all.begin(), all.end(),
                       [](const Track& t) { return t.kind == Kind::Video && !t.albumArt; });
}

int64_t nextAudio(const QList<Track>& all, int64_t current) {
    return nextIn(idsOf(all, Kind::Audio), current, false);
}

int64_t nextSubtitle(const QList<Track>& all, int64_t current) {
    return nextIn(idsOf(all, Kind::Subtitle), current, true);
}

QString trackCaption(const Track& t) {
    QStringList parts;
    if (!t.language.isEmpty()) parts << t.language;
    if (!t.title.isEmpty()) parts << t.title;
    QString text = QString::number(t.id);
    if (!parts.isEmpty()) text += QStringLiteral(": ") + parts.join(QStringLiteral(" - "));
    if (t.external) text += QCoreApplication::translate("tracks", " (file)");
    return text;
}

QString chapterCaption(int number, const Chapter& c) {
    const QString title = c.title.trimmed().isEmpty()
                              ? QCoreApplication::translate("tracks", "Chapter %1").arg(number)
                              : c.title.trimmed();
    return QStringLiteral("%1. %2 - %3").arg(number).arg(title, clockText(c.start));
}

QString audioMessage(const QList<Track>& all, int64_t id) {
    const Track* t = findTrack(all, Kind::Audio, id);
    return t ? QCoreApplication::translate("tracks", "Audio track ") + trackCaption(*t)
             : QCoreApplication::translate("tracks", "No audio track");
}

QString subtitleMessage(const QList<Track>& all, int64_t id) {
    const Track* t = findTrack(all, Kind::Subtitle, id);
    return t ? QCoreApplication::translate("tracks", "Subtitles ") + trackCaption(*t)
             : QCoreApplication::translate("tracks", "Subtitles off");
}

QString clockText(double seconds) {
    const int64_t s =
        std::isfinite(seconds) && seconds > 0 ? int64_t(std::min(seconds, 1e12)) : int64_t(0);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600)
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString seekTip(int x, int width, int64_t duration) {
    if (duration <= 0 || width <= 0) return {};
    // The place a press at x would seek to, by the press's own arithmetic.
    const long long at = SeekTarget(duration, width, std::clamp(x, 0, width));
    return clockText(double(at) / 1e7) + QStringLiteral(" / ") + clockText(double(duration) / 1e7);
}

QString loudnessTip(int width) {
    const int w = std::clamp(width, 1, LoudnessBarWidth);
    return QCoreApplication::translate("tracks", "Loudness %1%")
        .arg(int(std::lround(w * 100.0 / LoudnessBarWidth)));
}

namespace {

// "0:01:02.50" (ASS), "00:01:02,500" (SRT), "01:02.500" (WebVTT) in
// milliseconds; -1 for anything else.
int64_t cueTime(QByteArrayView t) {
    t = t.trimmed();
    int64_t ms = 0, part = 0;
    int fields = 1, digits = 0, fraction = -1;
    for (const char c : t) {
        if (c >= '0' && c <= '9') {
            if (++digits > 9) return -1;
            part = part * 10 + (c - '0');
        } else if (c == ':' && fraction < 0 && digits > 0 && fields < 3) {
            ms = (ms + part) * 60;
            part = digits = 0;
            ++fields;
        } else if ((c == '.' || c == ',') && fraction < 0 && digits > 0 && fields >= 2) {
            ms = (ms + part) * 1000;
            part = digits = 0;
            fraction = 0;
        } else {
            return -1;
        }
        if (fraction >= 0 && c >= '0' && c <= '9') ++fraction;
    }
    if (fields < 2 || digits == 0) return -1;
    if (fraction < 0) return (ms + part) * 1000;
    while (fraction < 3) {
        part *= 10;
        ++fraction;
    }
    while (fraction-- > 3)
        part /= 10;
    return ms + part;
}

} // namespace

int cuesAtOnce(QByteArrayView text) {
    // Every cue as its start (+1) and its end (-1); at one moment an end
    // goes before a start, so that back-to-back cues do not count as two.
    std::vector<std::pair<int64_t, int>> edges;
    int start = 1, end = 2, fields = 10; // the [Events] Format of ASS, unless it names others
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype eol = text.indexOf('\n', at);
        if (eol < 0) eol = text.size();
        const QByteArrayView line = text.sliced(at, eol - at).trimmed();
        at = eol + 1;
        int64_t from = -1, to = -1;
        if (line.startsWith("Format:")) { // the styles have one too, without times
            const QList<QByteArray> names = line.sliced(7).toByteArray().split(',');
            int s = -1, e = -1;
            for (qsizetype i = 0; i < names.size(); ++i) {
                if (names[i].trimmed() == "Start") s = int(i);
                if (names[i].trimmed() == "End") e = int(i);
            }
            if (s >= 0 && e >= 0) {
                start = s;
                end = e;
                fields = int(names.size());
            }
            continue;
        }
        if (line.startsWith("Dialogue:")) {
            const QList<QByteArray> parts = line.sliced(9).toByteArray().split(',');
            if (parts.size() < fields || start >= parts.size() || end >= parts.size()) continue;
            from = cueTime(parts[start]);
            to = cueTime(parts[end]);
        } else if (const qsizetype arrow = line.indexOf("-->"); arrow > 0) {
            from = cueTime(line.first(arrow));
            QByteArrayView rest = line.sliced(arrow + 3).trimmed();
            const qsizetype space = rest.indexOf(' '); // WebVTT settings follow the time
            to = cueTime(space < 0 ? rest : rest.first(space));
        }
        if (from < 0 || to <= from) continue;
        edges.push_back({from, 1});
        edges.push_back({to, -1});
    }
    std::sort(edges.begin(), edges.end());
    int now = 0, most = 0;
    for (const auto& e : edges)
        most = std::max(most, now += e.second);
    return most;
}

QStringList sideSubtitleNames(const QString& filmFileName, const QStringList& namesInFolder) {
    const qsizetype dot = filmFileName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? filmFileName.left(dot) : filmFileName;
    static const QStringList extensions = {QStringLiteral("srt"), QStringLiteral("ass"),
                                           QStringLiteral("vtt")};
    QString plain;
    QStringList tagged;
    for (const QString& name : namesInFolder) {
        if (name.size() <= stem.size() + 1 || !name.startsWith(stem, Qt::CaseInsensitive) ||
            name[stem.size()] != QLatin1Char('.'))
            continue;
        const QString rest = name.mid(stem.size() + 1); // "srt" or "en.srt"
        const QStringList bits = rest.split(QLatin1Char('.'));
        if (bits.size() > 2 || !extensions.contains(bits.last(), Qt::CaseInsensitive)) continue;
        if (bits.first().isEmpty()) continue; // "Film..srt"
        if (bits.size() == 1 && plain.isEmpty())
            plain = name;
        else
            tagged << name; // a second untagged file (another extension) goes with the rest
    }
    tagged.sort();
    if (!plain.isEmpty()) tagged.prepend(plain);
    if (tagged.size() > SideSubtitleFilesKept) tagged.resize(SideSubtitleFilesKept);
    return tagged;
}

} // namespace tracks
