// Tracks, chapters and tags of the loaded file. Lists are read
// synchronously; a read can overtake a track change still queued, so the
// selected track is what SetTrack last asked for.

#include "engine/engine_impl.h"
#include "platform/file_names.h"

#include <QDeadlineTimer>
#include <QFileInfo>

using mpvlib::libmpv;

namespace {

// How long AddSubtitleFile waits for mpv to have read the file.
constexpr int SubtitleFileWaitMs = 5000;

QByteArray readString(mpv_handle* mpv, const char* name) {
    char* s = libmpv->get_property_string(mpv, name);
    const QByteArray out(s ? s : "");
    libmpv->free(s);
    return out;
}

const char* trackProperty(TdxMediaPlayer::TrackKind kind) {
    return kind == TdxMediaPlayer::TrackKind::Audio ? mpvname::AudioTrack : mpvname::SubtitleTrack;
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
    const QByteArray name = QByteArray(mpvname::MetadataByKey) + key;
    char* value = libmpv->get_property_string(d->mpv, name.constData());
    const QString tag = QString::fromUtf8(value);
    libmpv->free(value);
    return tag;
}

QByteArray TdxMediaPlayer::TrackListJson() const {
    if (!d->FMediaControl || Loading()) return {};
    return readString(d->mpv, mpvname::TrackList);
}

QByteArray TdxMediaPlayer::ChapterListJson() const {
    if (!d->FMediaControl || Loading()) return {};
    return readString(d->mpv, mpvname::ChapterList);
}

HRESULT TdxMediaPlayer::GetTrack(TrackKind kind, int64_t& id) const {
    if (!d->FMediaControl || Loading()) return E_FAIL;
    const int64_t chosen = d->chosenTrack[int(kind)];
    if (chosen >= 0) {
        id = chosen;
        return S_OK;
    }
    id = 0; // nothing plays of that kind
    d->getInt(kind == TrackKind::Audio ? mpvname::CurrentAudioTrack : mpvname::CurrentSubtitleTrack,
              id);
    return S_OK;
}

HRESULT TdxMediaPlayer::SetTrack(TrackKind kind, int64_t id) {
    if (!d->FMediaControl || Loading() || id < 0) return E_FAIL;
    const QByteArray value = id == 0 ? QByteArray(mpvname::No) : QByteArray::number(id);
    if (d->setString(trackProperty(kind), value.constData()) < 0) return E_FAIL;
    d->chosenTrack[int(kind)] = id;
    return S_OK;
}

HRESULT TdxMediaPlayer::AddSubtitleFile(const QString& path, bool select) {
    if (!d->FMediaControl || Loading()) return E_FAIL;
    // Only regular files, named absolutely: never a URL, never a FIFO to wait on.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!platform::isRegularFile(absolute)) return E_FAIL;
    const QByteArray name = platform::encodeFileName(absolute);
    const char* cmd[] = {mpvname::SubAdd, name.constData(),
                         select ? mpvname::SubAddSelect : mpvname::SubAddAuto, nullptr};
    const uint64_t id = d->nextReplyId++;
    if (libmpv->command_async(d->mpv, id, cmd) < 0) return E_FAIL;
    // mpv reads the file on a thread of its own; waiting for its answer
    // (a small text file: milliseconds) puts the track in the list that
    // the menus and keys read next.
    d->subAddReplyId = id;
    d->subAddFailed = false;
    const QDeadlineTimer deadline(SubtitleFileWaitMs);
    while (d->subAddReplyId == id && !deadline.hasExpired())
        d->pump(int(std::min<qint64>(50, deadline.remainingTime())));
    const bool answered = d->subAddReplyId != id;
    d->subAddReplyId = 0;
    if (!answered || d->subAddFailed) return E_FAIL;
    if (select) d->chosenTrack[int(TrackKind::Subtitle)] = -1; // mpv shows the new track
    return S_OK;
}
