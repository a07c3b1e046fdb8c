#pragma once
// The engine's private state, shared by the files that implement it:
// media_engine.cpp (the façade: loads, transport, sound), core_setup.cpp
// (the core and its video output), early_start.cpp, event_pump.cpp and
// tracks.cpp. Nothing outside engine/ includes it.

#include "engine/core_setup.h"
#include "engine/early_start.h"
#include "engine/load_state.h"
#include "engine/mpv_library.h"
#include "engine/mpv_names.h"
#include "engine/video_output.h"

#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace engineimpl {

// mpv log lines kept for LogMessages and the reasons of failed loads.
constexpr int LogLinesKept = 2000;
constexpr long EC_ERRORABORT = 3;
// Replies to asynchronous commands that nothing waits for.
constexpr uint64_t IgnoredReplyId = 0;

// Wakes the load loop on the GUI thread from mpv's wakeup callback.
class LoadWaker : public QObject {
public:
    static constexpr QEvent::Type Wake = QEvent::Type(QEvent::User + 77);
    std::function<void()> onWake;
    bool event(QEvent* e) override {
        if (e->type() != Wake) return QObject::event(e);
        if (onWake) onWake();
        return true;
    }
};

} // namespace engineimpl

struct TdxMediaPlayer::Impl {
    using Output = TdxMediaPlayer::Output;
    static constexpr uint64_t IgnoredReplyId = engineimpl::IgnoredReplyId;

    Impl(TdxMediaPlayer* owner, EngineState& s) : q(owner), state(s) {}
    TdxMediaPlayer* q;
    EngineState& state;
    CaptionSink caption;
    QPointer<QWidget> FHandle;
    mpv_handle* mpv = nullptr;
    Output output = Output::None;
    QPointer<TVideoWidget> video; // render-API output, made at the first load
    QPointer<TVideoHost> host;    // native-window output, made at the first load

    // What the graph of the original design held, as plain flags.
    bool FMediaControl = false; // a file is loaded
    bool FVideoWindow = false;  // the loaded file has a picture
    bool FBasicAudio = false;   // the loaded file has sound
    bool FMediaEvent = false;   // event delivery was registered
    bool FPlaying = false;
    QString FFileName;
    int FBalance = 0;

    // Events for GetEvent, made from mpv's events on the GUI thread.
    struct Event {
        long code;
        intptr_t param1;
    };
    std::deque<Event> events;
    bool eofReported = false;

    // An absolute seek in flight: positions read before mpv has finished it
    // return its target. The seek counts as finished at the first
    // playback-restart after mpv has accepted the seek command.
    bool seekPending = false;
    bool seekAccepted = false;
    int64_t seekTarget = 0;
    uint64_t seekReplyId = 0;
    uint64_t nextReplyId = 100;
    // The file rests at its start (just loaded, or sent back there and not
    // played since): a seek to the start has nothing to do.
    bool atStart = false;

    // The load in progress. Its outcome is decided by mpv's events, which
    // are drained on the GUI thread whenever mpv wakes it.
    LoadState load;
    std::function<void()> endLoadWait; // ends Initialize's wait, while it runs
    engineimpl::LoadWaker waker;
    QString loadError;

    // Values mpv was last told. A synchronous read can overtake an
    // asynchronous write still queued, so what was set is remembered here.
    double rate = 1.0;
    double volume = 100.0;
    int64_t chosenTrack[2] = {-1, -1}; // by TrackKind; -1: none chosen since the load

    // What mpv last reported of the file (the observers of core_setup.h),
    // never cleared: mpv reports a value only when it differs from the one
    // it reported before. timePos is stale from a seek (or a load) until mpv
    // reports a position after it; reads then give seekTarget.
    QByteArray trackList, chapterList, metadata;
    double timePos = 0;
    bool timePosStale = false;
    int64_t playingTrack[2] = {0, 0}; // by TrackKind; 0: none
    void noteProperty(const mpv_event* ev);

    // Subtitle files asked for (tracks.cpp): mpv reads one at a time, in the
    // order asked, so that their tracks are listed in that order (it would
    // read them on as many threads at once). Each load drops the ones left.
    struct SubtitleAdd {
        QString path;
        bool select;
    };
    std::deque<SubtitleAdd> subtitleQueue;
    uint64_t subtitleReplyId = 0; // the file mpv reads now, until it answers
    QString subtitleReading;
    // A read left behind (a new file is loading) whose answer has not come
    // yet. mpv adds a file it has read to whatever file plays when it is
    // done, so the next loadfile waits for that answer: a track that joined
    // the new file mid-load would keep it from ever showing its first frame.
    uint64_t subtitleGivenUpId = 0;
    QByteArray heldLoad; // the next file's name, its loadfile held until then
    bool sendLoad(const QByteArray& path);
    void subtitleGivenUpAnswered();
    // Subtitles were chosen while mpv read a file it was told to show: the
    // choice is given again once it has.
    bool subtitleChoiceAgain = false;
    void readNextSubtitleFile();
    void subtitleFileAnswered(const mpv_event* ev);
    void dropSubtitleAdds();
    // Observers are told from the event loop, so that what they do (a
    // message, a menu) never runs inside an engine call; a notice posted for
    // a file since replaced is dropped by its generation.
    uint64_t generation = 0;
    std::function<void()> tracksObserver;
    std::function<void(const QString&)> subtitleFailedObserver;
    bool tracksNoticePosted = false;
    void postTracksNotice();
    void postSubtitleFailed(const QString& path);

    QStringList log;
    std::function<void(bool)> playingObserver;
    std::function<void(int64_t)> seekObserver;
    bool toldPlaying = false;
    void setPlaying(bool on) {
        FPlaying = on;
        const bool videoPlaying = FPlaying && FVideoWindow;
        if (videoPlaying == toldPlaying) return;
        toldPlaying = videoPlaying;
        if (playingObserver) playingObserver(videoPlaying);
    }

    // The wakeup callback runs on mpv's threads; it reads only these, under
    // the lock, and posts.
    std::mutex targetLock;
    QObject* target = nullptr;
    int message = 0;
    bool wakeLoad = false;
    QMetaObject::Connection targetDestroyed;

    // media_engine.cpp
    void releaseGraph(bool stop);
    HRESULT buildGraph();
    HRESULT changeRate(bool faster);
    HRESULT seekTo(int64_t position, const char* mode);
    // playing_controls.cpp: a raw screenshot in flight, answered by a command reply.
    uint64_t shotReplyId = 0;
    bool shotDone = false;
    QImage shot;
    void takeShot(const mpv_event* ev);
    // core_setup.cpp
    bool ensureCore();
    void attachCore();
    bool prepareOutput();
    bool prepareRenderOutput();
    void preloaded(const mpv_event* ev);
    // The render-API output is made in an OpenGL context that shares with
    // the one the main window composes with, which exists only once that
    // window is shown. A file with video opened before (a start made with
    // the program) waits at its preloaded hook until then.
    bool renderOutputCanBeMade() const;
    void continueHeldHook(bool makeOutput);
    uint64_t heldHook = 0;
    QTimer heldHookPoll;
    bool coreFailed = false;
    // early_start.cpp. Taken over from a start made before the engine existed.
    void followEarlyLoad();
    std::unique_ptr<EarlyStart> early;
    QString earlyFile; // the file that core is loading, until a load takes it
    QByteArray logLevel = mpvname::LogWarn;
    // tracks.cpp
    bool hasVideoTrack();

    // event_pump.cpp
    static void onWakeup(void* self);
    void setTarget(QObject* t, int msg);
    void setWakeLoad(bool on) {
        std::lock_guard lock(targetLock);
        wakeLoad = on;
    }
    void handleEvent(const mpv_event* ev);
    void handleLoadEvent(const mpv_event* ev);
    void logMessage(const mpv_event* ev);
    void decideLoad();
    void failLoad(const QString& why) {
        if (!load.fail()) return;
        loadError = why;
        if (endLoadWait) endLoadWait();
    }
    void pump(int timeoutMs = 0);
    // Queues an event for GetEvent and tells the target. mpv calls the wakeup
    // callback only once until its queue has been drained empty, so an event
    // found while draining for another reason (a position read) must be
    // announced here or the target would never hear of it.
    void queueEvent(const Event& e) {
        events.push_back(e);
        onWakeup(this);
    }
    void setCaption(const QString& c);
    // Settings and commands go without waiting for mpv's answer: mpv takes
    // them in order, and a waiting GUI thread could hold up its output.
    int setFlag(const char* name, bool on) {
        int v = on ? 1 : 0;
        return mpvlib::libmpv->set_property_async(mpv, IgnoredReplyId, name, MPV_FORMAT_FLAG, &v);
    }
    int setDouble(const char* name, double v) {
        return mpvlib::libmpv->set_property_async(mpv, IgnoredReplyId, name, MPV_FORMAT_DOUBLE, &v);
    }
    int setString(const char* name, const char* v) {
        return mpvlib::libmpv->set_property_async(mpv, IgnoredReplyId, name, MPV_FORMAT_STRING, &v);
    }
    bool getDouble(const char* name, double& v) {
        return mpvlib::libmpv->get_property(mpv, name, MPV_FORMAT_DOUBLE, &v) >= 0;
    }
    bool getInt(const char* name, int64_t& v) {
        return mpvlib::libmpv->get_property(mpv, name, MPV_FORMAT_INT64, &v) >= 0;
    }
    bool exists(const char* name) {
        char* s = mpvlib::libmpv->get_property_string(mpv, name);
        mpvlib::libmpv->free(s);
        return s != nullptr;
    }
    void stopCore() {
        const char* cmd[] = {mpvname::StopCmd, nullptr};
        mpvlib::libmpv->command_async(mpv, IgnoredReplyId, cmd);
    }
    QString lastLoggedError() const {
        for (auto it = log.crbegin(); it != log.crend(); ++it) {
            if (!it->contains(QLatin1String(" error: ")) &&
                !it->contains(QLatin1String(" fatal: ")))
                continue;
            // An address's "Failed to open <address>" follows the server's
            // answer ("http: HTTP error 404 Not Found"), which says why.
            for (auto before = it + 1; before != log.crend() && before - it <= 3; ++before)
                if (const qsizetype at = before->indexOf(QLatin1String("HTTP error ")); at >= 0)
                    return before->mid(at).trimmed();
            return it->section(QLatin1String(": "), 1).trimmed();
        }
        return {};
    }
};
