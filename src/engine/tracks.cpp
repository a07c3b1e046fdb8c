// Tracks, chapters and tags of the loaded file, and the subtitle files
// added to it. Lists and tags are mpv's last reports of them (event_pump.cpp
// keeps them): a read never waits for mpv. A report can lag a track change
// still queued, so the selected track is what SetTrack last asked for.

#include "engine/engine_impl.h"
#include "platform/file_names.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

using mpvlib::libmpv;

namespace {

const char* trackProperty(TdxMediaPlayer::TrackKind kind) {
    return kind == TdxMediaPlayer::TrackKind::Audio ? mpvname::AudioTrack : mpvname::SubtitleTrack;
}

QByteArray trackValue(int64_t id) {
    return id == 0 ? QByteArray(mpvname::No) : QByteArray::number(id);
}

} // namespace

// A picture track that is not a cover: the file needs a video output.
bool TdxMediaPlayer::Impl::hasVideoTrack() {
    int64_t count = 0;
    const QByteArray list = QByteArray(mpvname::TrackList) + '/';
    if (!getInt((list + "count").constData(), count)) return false;
    for (int64_t i = 0; i < count; ++i) {
        const QByteArray base = list + QByteArray::number(i) + '/';
        char* type = libmpv->get_property_string(mpv, (base + "type").constData());
        const bool video = type && qstrcmp(type, "video") == 0;
        libmpv->free(type);
        int albumArt = 0;
        libmpv->get_property(mpv, (base + "albumart").constData(), MPV_FORMAT_FLAG, &albumArt);
        if (video && !albumArt) return true;
    }
    return false;
}

QString TdxMediaPlayer::Tag(const char* key) const {
    if (!d->FMediaControl || Loading()) return {};
    d->pump();
    const QJsonObject tags = QJsonDocument::fromJson(d->metadata).object();
    const QString wanted = QString::fromUtf8(key);
    for (auto it = tags.begin(); it != tags.end(); ++it) // as mpv's by-key: any letter case
        if (it.key().compare(wanted, Qt::CaseInsensitive) == 0) return it.value().toString();
    return {};
}

QByteArray TdxMediaPlayer::TrackListJson() const {
    if (!d->FMediaControl || Loading()) return {};
    d->pump();
    return d->trackList;
}

QByteArray TdxMediaPlayer::ChapterListJson() const {
    if (!d->FMediaControl || Loading()) return {};
    d->pump();
    return d->chapterList;
}

HRESULT TdxMediaPlayer::GetTrack(TrackKind kind, int64_t& id) const {
    if (!d->FMediaControl || Loading()) return E_FAIL;
    const int64_t chosen = d->chosenTrack[int(kind)];
    if (chosen >= 0) {
        id = chosen;
        return S_OK;
    }
    d->pump();
    id = d->playingTrack[int(kind)]; // 0: nothing plays of that kind
    return S_OK;
}

HRESULT TdxMediaPlayer::SetTrack(TrackKind kind, int64_t id) {
    if (!d->FMediaControl || Loading() || id < 0) return E_FAIL;
    if (d->setString(trackProperty(kind), trackValue(id).constData()) < 0) return E_FAIL;
    d->chosenTrack[int(kind)] = id;
    if (kind == TrackKind::Subtitle) {
        // A choice made while files are still read outlasts their "show me".
        for (Impl::SubtitleAdd& a : d->subtitleQueue)
            a.select = false;
        d->subtitleChoiceAgain = d->subtitleReplyId != 0;
    }
    return S_OK;
}

HRESULT TdxMediaPlayer::AddSubtitleFile(const QString& path, bool select) {
    if (!d->FMediaControl || Loading()) return E_FAIL;
    // Only regular files, named absolutely: never a URL, never a FIFO to wait
    // on, never more than mpv may hold (it keeps the file parsed, several
    // times its size).
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!platform::isRegularFile(absolute) || platform::fileSize(absolute) > MaxSubtitleFileBytes)
        return E_FAIL;
    d->subtitleQueue.push_back({path, select});
    if (d->subtitleReplyId == 0) d->readNextSubtitleFile();
    return S_OK;
}

void TdxMediaPlayer::SetTracksObserver(std::function<void()> observer) {
    d->tracksObserver = std::move(observer);
}

void TdxMediaPlayer::SetSubtitleFailedObserver(std::function<void(const QString&)> observer) {
    d->subtitleFailedObserver = std::move(observer);
}

// mpv reads a file on a thread of its own and answers through the event
// queue; nothing waits for it here.
void TdxMediaPlayer::Impl::readNextSubtitleFile() {
    while (subtitleReplyId == 0 && !subtitleQueue.empty()) {
        const SubtitleAdd next = subtitleQueue.front();
        subtitleQueue.pop_front();
        const QByteArray name = platform::encodeFileName(QFileInfo(next.path).absoluteFilePath());
        const char* cmd[] = {mpvname::SubAdd, name.constData(),
                             next.select ? mpvname::SubAddSelect : mpvname::SubAddAuto, nullptr};
        const uint64_t id = nextReplyId++;
        if (libmpv->command_async(mpv, id, cmd) < 0) {
            postSubtitleFailed(next.path);
            continue;
        }
        subtitleReplyId = id;
        subtitleReading = next.path;
        subtitleChoiceAgain = false;
        if (next.select) chosenTrack[int(TrackKind::Subtitle)] = -1; // mpv shows the new track
    }
}

// The file's track joins the list in mpv's next report of it, after this.
void TdxMediaPlayer::Impl::subtitleFileAnswered(const mpv_event* ev) {
    subtitleReplyId = 0;
    if (ev->error < 0)
        postSubtitleFailed(subtitleReading);
    else if (std::exchange(subtitleChoiceAgain, false))
        setString(mpvname::SubtitleTrack,
                  trackValue(chosenTrack[int(TrackKind::Subtitle)]).constData());
    readNextSubtitleFile();
}

void TdxMediaPlayer::Impl::dropSubtitleAdds() {
    // The read in progress is left to finish, never aborted: a read aborted
    // while mpv opens the file can still yield a track whose reader is gone,
    // and mpv then waits for that track's first cues for good (its core spins
    // and can no longer be ended). The next loadfile waits for its answer.
    if (subtitleReplyId) subtitleGivenUpId = subtitleReplyId;
    subtitleReplyId = 0;
    subtitleQueue.clear();
    ++generation;
}
