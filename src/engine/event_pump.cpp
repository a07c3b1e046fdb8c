// The engine's event pump: mpv's wakeups post to the GUI thread, which
// drains mpv's queue there (calling into mpv from the wakeup callback would
// deadlock). Events of a load in progress decide that load; the others
// become the events of GetEvent.

#include "engine/engine_impl.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

using engineimpl::EC_ERRORABORT;
using mpvlib::libmpv;

// Runs on mpv's threads, and on the GUI thread through queueEvent. The event is posted while
// targetLock is held, so setTarget or the target's destruction cannot change the target between
// the test and the post.
void TdxMediaPlayer::Impl::onWakeup(void* self) {
    auto* d = static_cast<Impl*>(self);
    std::lock_guard lock(d->targetLock);
    // A load being followed takes the wakeup even when a target is set: the waker then pumps by
    // itself, while a target has to call GetEvent. With neither, nothing is posted and mpv's
    // events stay queued until the next pump.
    if (d->wakeLoad)
        QCoreApplication::postEvent(&d->waker, new QEvent(engineimpl::LoadWaker::Wake));
    else if (d->target)
        QCoreApplication::postEvent(d->target, new QEvent(static_cast<QEvent::Type>(d->message)));
}

void TdxMediaPlayer::Impl::setTarget(QObject* t, int msg) {
    // The former target's connection goes first; otherwise its later destruction would clear the
    // new target.
    QObject::disconnect(targetDestroyed);
    {
        std::lock_guard lock(targetLock);
        target = t;
        message = msg;
    }
    if (t)
        targetDestroyed = QObject::connect(t, &QObject::destroyed, [this] {
            std::lock_guard lock(targetLock);
            target = nullptr;
        });
}

void TdxMediaPlayer::Impl::logMessage(const mpv_event* ev) {
    auto* m = static_cast<const mpv_event_log_message*>(ev->data);
    // lastLoggedError depends on this shape: "[file] error: Cannot open" is found by its " error:
    // " and gives back "Cannot open".
    log << QStringLiteral("[%1] %2: %3")
               .arg(QString::fromUtf8(m->prefix), QString::fromUtf8(m->level),
                    QString::fromUtf8(m->text).trimmed());
    if (log.size() > engineimpl::LogLinesKept) log.removeFirst();
}

void TdxMediaPlayer::Impl::handleEvent(const mpv_event* ev) {
    // During a load no event reaches GetEvent's queue from here; the whole event goes to the
    // load's handler.
    if (load.active()) {
        handleLoadEvent(ev);
        return;
    }
    switch (ev->event_id) {
    case MPV_EVENT_LOG_MESSAGE:
        logMessage(ev);
        break;
    case MPV_EVENT_PROPERTY_CHANGE:
        noteProperty(ev);
        if (ev->reply_userdata == enginecore::EofObserverId) {
            auto* p = static_cast<const mpv_event_property*>(ev->data);
            // The data is an int only under the flag format; a property without a value counts as
            // not at the end.
            const bool eof = p->format == MPV_FORMAT_FLAG && *static_cast<int*>(p->data) != 0;
            // Only the change from false to true queues a completion. A second true queues none,
            // and a false in between, as after a seek back, arms it again.
            if (eof && !eofReported && FMediaControl) queueEvent({EC_COMPLETE, S_OK});
            eofReported = eof;
        }
        break;
    case MPV_EVENT_COMMAND_REPLY:
        // Commands nobody waits for are answered with id 0, the same value these fields hold when
        // idle, hence the tests against 0.
        if (subtitleGivenUpId != 0 && ev->reply_userdata == subtitleGivenUpId)
            subtitleGivenUpAnswered();
        if (shotReplyId != 0 && ev->reply_userdata == shotReplyId) takeShot(ev);
        if (subtitleReplyId != 0 && ev->reply_userdata == subtitleReplyId) subtitleFileAnswered(ev);
        if (seekPending && ev->reply_userdata == seekReplyId) {
            if (ev->error < 0)
                seekPending = timePosStale = false; // refused; positions are live again
            else
                seekAccepted = true;
        }
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        // timePosStale stays set here: reads keep giving the seek's target until noteProperty
        // receives a position reported after this.
        if (seekPending && seekAccepted) seekPending = false;
        break;
    case MPV_EVENT_HOOK: // a load given up or replaced: mpv must go on all the same
        preloaded(ev);
        break;
    case MPV_EVENT_END_FILE: {
        auto* e = static_cast<const mpv_event_end_file*>(ev->data);
        // Only an end by error is told; a file stopped or replaced ends without an event. Whatever
        // the reason, no seek can finish in a file that has ended, so the pending one is dropped.
        if (FMediaControl && e->reason == MPV_END_FILE_REASON_ERROR)
            queueEvent({EC_ERRORABORT, E_FAIL});
        seekPending = timePosStale = false;
        break;
    }
    default:
        break;
    }
}

// The events of a load in progress. Ours is the playlist entry that mpv names
// in its answer to our loadfile; events of the previous file are passed over.
void TdxMediaPlayer::Impl::handleLoadEvent(const mpv_event* ev) {
    switch (ev->event_id) {
    case MPV_EVENT_COMMAND_REPLY:
        if (subtitleGivenUpId != 0 && ev->reply_userdata == subtitleGivenUpId)
            subtitleGivenUpAnswered();
        if (ev->reply_userdata == load.replyId()) {
            // A refused loadfile gets no playlist entry, so there would be no end-of-file event to
            // wait for: the load fails here with mpv's own reason.
            if (ev->error < 0) {
                failLoad(QString::fromUtf8(libmpv->error_string(ev->error)));
                return;
            }
            auto* c = static_cast<const mpv_event_command*>(ev->data);
            if (c->result.format == MPV_FORMAT_NODE_MAP)
                for (int i = 0; i < c->result.u.list->num; ++i)
                    if (qstrcmp(c->result.u.list->keys[i], "playlist_entry_id") == 0 &&
                        c->result.u.list->values[i].format == MPV_FORMAT_INT64)
                        load.answered(c->result.u.list->values[i].u.int64);
        }
        break;
    case MPV_EVENT_START_FILE:
        load.fileStarted(static_cast<const mpv_event_start_file*>(ev->data)->playlist_entry_id);
        break;
    case MPV_EVENT_FILE_LOADED:
        load.fileLoaded();
        break;
    case MPV_EVENT_HOOK:
        preloaded(ev);
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        load.playbackRestarted();
        break;
    case MPV_EVENT_PROPERTY_CHANGE: {
        noteProperty(ev);
        auto* p = static_cast<const mpv_event_property*>(ev->data);
        // The end flag is only noted during a load, without queueing a completion, so that
        // handleEvent later compares against the current state.
        if (ev->reply_userdata == enginecore::DurationObserverId)
            load.durationSeen(p->format == MPV_FORMAT_DOUBLE);
        else if (ev->reply_userdata == enginecore::EofObserverId)
            eofReported = p->format == MPV_FORMAT_FLAG && *static_cast<int*>(p->data) != 0;
        break;
    }
    case MPV_EVENT_END_FILE: {
        auto* e = static_cast<const mpv_event_end_file*>(ev->data);
        // Replacing a file makes mpv send the old one's end during the new load; the entry id
        // keeps that from failing it. Our own entry ending before the load is decided is a failure
        // whatever the reason, and a logged error is preferred to mpv's general error text.
        if (load.ours(e->playlist_entry_id)) {
            QString why = lastLoggedError();
            if (e->reason == MPV_END_FILE_REASON_ERROR) {
                const QString code = QString::fromUtf8(libmpv->error_string(e->error));
                why = why.isEmpty() ? code : why;
            } else if (why.isEmpty()) {
                why = QCoreApplication::translate("event_pump",
                                                  "nothing in the file could be played");
            }
            failLoad(why);
        }
        break;
    }
    // No further event would decide the load after this, so a waiting Initialize is released with
    // a failure.
    case MPV_EVENT_SHUTDOWN:
        failLoad(QCoreApplication::translate("event_pump", "the media engine stopped"));
        break;
    case MPV_EVENT_LOG_MESSAGE: // logged as usual: the reasons of a failed load come from here
        logMessage(ev);
        break;
    default:
        break;
    }
}

void TdxMediaPlayer::Impl::noteProperty(const mpv_event* ev) {
    using namespace enginecore;
    auto* p = static_cast<const mpv_event_property*>(ev->data);
    // For a string property the data points to a char pointer. The text is copied because mpv's
    // event data lasts only until the next wait_event.
    const auto text = [p] {
        return p->format == MPV_FORMAT_STRING ? QByteArray(*static_cast<char**>(p->data))
                                              : QByteArray();
    };
    const auto id = [p] {
        return p->format == MPV_FORMAT_INT64 ? *static_cast<int64_t*>(p->data) : int64_t(0);
    };
    switch (ev->reply_userdata) {
    case TrackListObserverId:
        trackList = text();
        postTracksNotice();
        break;
    case ChapterListObserverId:
        chapterList = text();
        postTracksNotice();
        break;
    case MetadataObserverId:
        metadata = text();
        break;
    case TimePosObserverId:
        if (p->format == MPV_FORMAT_DOUBLE) {
            timePos = *static_cast<double*>(p->data);
            // A position reported during a seek may still be from before it. At 10 s with a seek
            // to 60 s pending, a report of 10.04 is stored but stays stale, so reads do not jump
            // back.
            if (!seekPending) timePosStale = false;
        }
        break;
    case AudioIdObserverId:
        playingTrack[int(TrackKind::Audio)] = id();
        break;
    case SubtitleIdObserverId:
        playingTrack[int(TrackKind::Subtitle)] = id();
        break;
    default:
        break;
    }
}

void TdxMediaPlayer::Impl::postTracksNotice() {
    // Track and chapter lists that change in one drain share a single notice.
    if (tracksNoticePosted || !tracksObserver) return;
    tracksNoticePosted = true;
    QMetaObject::invokeMethod(
        &waker,
        [this] { // of any file: a spare notice only has the lists read again
            // Cleared before the observer runs, so a change that arrives while it runs posts a new
            // notice.
            tracksNoticePosted = false;
            if (tracksObserver) tracksObserver();
        },
        Qt::QueuedConnection);
}

void TdxMediaPlayer::Impl::postSubtitleFailed(const QString& path) {
    // The lambda keeps the generation of the moment of posting: posted at 4 and delivered at 5,
    // the notice is dropped.
    QMetaObject::invokeMethod(
        &waker,
        [this, path, g = generation] {
            if (g == generation && subtitleFailedObserver) subtitleFailedObserver(path);
        },
        Qt::QueuedConnection);
}

void TdxMediaPlayer::Impl::decideLoad() {
    // The callback asks mpv directly whether a duration can be read; the value itself is not used.
    const bool ready = load.decide([this] {
        double seconds = 0;
        return getDouble(mpvname::Duration, seconds);
    });
    if (ready && endLoadWait) endLoadWait();
}

void TdxMediaPlayer::Impl::pump(int timeoutMs) {
    if (!mpv) return;
    QDeadlineTimer deadline(timeoutMs);
    while (true) {
        // The timeout covers the whole call, not each event: with 200 ms, a log line after 150
        // leaves 50. Once an event is queued for GetEvent the wait is 0, and the rest of mpv's
        // queue is drained without delay.
        const double wait = events.empty() ? deadline.remainingTime() / 1000.0 : 0.0;
        const mpv_event* ev = libmpv->wait_event(mpv, wait);
        if (ev->event_id == MPV_EVENT_NONE) break;
        handleEvent(ev);
    }
    // Decided after the drain, so that the load is judged on everything mpv has reported so far,
    // also when the wait ran out.
    decideLoad();
}

HRESULT TdxMediaPlayer::RegisterEventMessage(QObject* target, int message) {
    // Refused until a load has succeeded. A null target is accepted: nothing is posted then, but
    // GetEvent can still be polled.
    if (!d->FMediaControl || Loading()) return E_FAIL;
    d->FMediaEvent = true;
    d->setTarget(target, message);
    return S_OK;
}

HRESULT TdxMediaPlayer::GetEvent(long& code, intptr_t& param1, intptr_t& param2, int timeoutMs) {
    if (!d->FMediaEvent) return E_FAIL;
    // A negative timeout would make the deadline endless and block the GUI thread, so it is raised
    // to 0.
    d->pump(std::max(0, timeoutMs));
    // A wakeup can bring only log lines or property changes, so finding no event is ordinary. One
    // wakeup can also bring several: callers repeat the call until it fails. The output arguments
    // are untouched on failure.
    if (d->events.empty()) return E_FAIL;
    code = d->events.front().code;
    param1 = d->events.front().param1;
    param2 = 0;
    d->events.pop_front();
    return S_OK;
}
