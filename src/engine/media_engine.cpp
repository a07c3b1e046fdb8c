#include "engine/media_engine.h"

#include "app/player_state.h"
#include "engine/mpv_library.h"
#include "engine/mpv_names.h"
#include "engine/video_output.h"
#include "engine/volume.h"
#include "platform/file_names.h"
#include "widgets/panel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>

namespace {

using mpvlib::libmpv;

const QString NotLoadedCaption = QStringLiteral("VIDEO IS NOT LOADED");
const QString LoadedCaption = QStringLiteral("VIDEO IS LOADED");

// The renderer window of the original platform framed the picture; callers
// subtract this frame again when they size the main window.
constexpr int FrameExtraWidth = 8;
constexpr int FrameExtraHeight = 34;

// A load that neither starts nor fails within this time is given up.
constexpr int LoadTimeoutMs = 20000;
// After the first frame, how long a load waits for a duration to appear.
constexpr int DurationGraceMs = 1000;
// How long AddSubtitleFile waits for mpv to have read the file.
constexpr int SubtitleFileWaitMs = 5000;
// mpv log lines kept for LogMessages and the reasons of failed loads.
constexpr int LogLinesKept = 2000;

constexpr long EC_ERRORABORT = 3;
constexpr uint64_t EofObserverId = 1;
constexpr uint64_t DurationObserverId = 2;
constexpr uint64_t PreloadedHookId = 3;
// The answer to the loadfile of a start made before the engine existed.
constexpr uint64_t EarlyLoadReplyId = 4;
// Replies to asynchronous commands that nothing waits for.
constexpr uint64_t IgnoredReplyId = 0;

std::atomic<bool> preferRenderApi{false};

using Output = TdxMediaPlayer::Output;

Output chooseOutput(bool hasPanel) {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || !hasPanel) return Output::None;
    if (platform == QLatin1String("xcb") && !preferRenderApi) return Output::NativeWindow;
    return Output::RenderApi;
}

// A player core with every setting that does not depend on the output,
// initialized; nullptr when it cannot be made. Only calls on the core's own
// handle: any thread.
mpv_handle* createCore(const char* logLevel) {
    using namespace mpvname;
    if (!mpvlib::api()) return nullptr; // the library is not there
    mpv_handle* mpv = libmpv->create();
    if (!mpv) return nullptr;
    // Without a working sound output a film plays silently instead of
    // losing its sound stream (and a sound-only file everything).
    libmpv->set_option_string(mpv, AudioFallbackToNull, Yes);
    libmpv->set_option_string(mpv, KeepOpen, Yes);
    libmpv->set_option_string(mpv, HrSeek, Yes);
    libmpv->set_option_string(mpv, Idle, Yes);
    libmpv->set_option_string(mpv, Pause, Yes); // every file opens paused at its start
    libmpv->set_option_string(mpv, Config, No);
    libmpv->set_option_string(mpv, SubAuto, No);
    libmpv->set_option_string(mpv, Ytdl, No);
    libmpv->set_option_string(mpv, LoadScripts, No);
    libmpv->set_option_string(mpv, Osc, No);
    // Without them no Lua script runs: mpv loads no scripting state or
    // fonts at start and takes the first file at once, where it would wait
    // for the scripts to be ready.
    libmpv->set_option_string(mpv, LoadStatsOverlay, No);
    libmpv->set_option_string(mpv, LoadOsdConsole, No);
    libmpv->set_option_string(mpv, LoadAutoProfiles, No);
    libmpv->set_option_string(mpv, OsdLevel, "0");
    libmpv->set_option_string(mpv, InputDefaultBindings, No);
    libmpv->set_option_string(mpv, InputVoKeyboard, No);
    // mpv's window must leave the pointer and its buttons to the main
    // window (drag, menu, double click, the hidden pointer in full screen).
    libmpv->set_option_string(mpv, InputCursor, No);
    libmpv->set_option_string(mpv, CursorAutohide, No);
    libmpv->set_option_string(mpv, AudioClientName, "Kavelo");
    // Set before any file reaches the core, whatever output it gets later:
    // mpv never picks a file's cover art as its picture (an audio file plays
    // without video, so no output is made for it, and mpv never opens a
    // window of its own for one), and never opens a window with no video.
    libmpv->set_option_string(mpv, AudioDisplay, No);
    libmpv->set_option_string(mpv, CoverArtAuto, No);
    libmpv->set_option_string(mpv, ForceWindow, No);
    if (libmpv->initialize(mpv) < 0) {
        libmpv->terminate_destroy(mpv);
        return nullptr;
    }
    libmpv->request_log_messages(mpv, logLevel);
    libmpv->observe_property(mpv, EofObserverId, EofReached, MPV_FORMAT_FLAG);
    libmpv->observe_property(mpv, DurationObserverId, Duration, MPV_FORMAT_DOUBLE);
    return mpv;
}

// Gives a core from createCore its output. mpv makes its video and sound
// outputs after the preloaded hook of a file, so the output may be given
// while the first file is being opened, as long as the hook holds it.
void setOutput(mpv_handle* mpv, Output output) {
    using namespace mpvname;
    // Without a display (the offscreen platform of the tests) nothing is
    // drawn or heard, but files load, play, seek and end the same way.
    switch (output) {
    case Output::None:
        libmpv->set_option_string(mpv, Vo, VoNone);
        libmpv->set_option_string(mpv, Ao, AoNone);
        break;
    case Output::NativeWindow:
        libmpv->set_option_string(mpv, Vo, VoOwn);
        // A machine without a GPU still shows the picture (Mesa's
        // software OpenGL), as the render-API output does.
        libmpv->set_option_string(mpv, GpuSoftware, Yes);
        break;
    case Output::RenderApi:
        libmpv->set_option_string(mpv, Vo, VoRender);
        break;
    }
}

// The video output's window is made when a file with video has been opened,
// before mpv makes its decoders and outputs for it.
void addPreloadedHook(mpv_handle* mpv) {
    libmpv->hook_add(mpv, PreloadedHookId, mpvname::PreloadedHook, 0);
}

// A core and a load started before the engine existed (the program was
// started to play a file), possibly before the application object: the
// worker makes the core and sends the load at once, then waits for the
// output (known once the platform is) and gives it to the core.
// Touched on the GUI thread only, apart from what the worker writes before
// it ends.
struct EarlyStart {
    QString fileName; // absolute
    std::thread worker;
    mpv_handle* core = nullptr;
    bool loading = false; // the core accepted the loadfile

    // The output, handed from the GUI thread to the worker.
    std::mutex lock;
    std::condition_variable decided;
    std::optional<Output> output;
    bool cancelled = false;

    // Sets the output unless it is set; returns the one set.
    Output choose(Output o) {
        std::lock_guard guard(lock);
        if (!output) output = o;
        decided.notify_all();
        return *output;
    }
    // On the worker: the output, or nothing when the start is given up.
    std::optional<Output> awaitOutput() {
        std::unique_lock guard(lock);
        decided.wait(guard, [this] { return output || cancelled; });
        return cancelled ? std::nullopt : output;
    }
    void join() {
        if (worker.joinable()) worker.join();
    }
    ~EarlyStart() {
        {
            std::lock_guard guard(lock);
            cancelled = !output;
            decided.notify_all();
        }
        join();
        if (core) libmpv->terminate_destroy(core);
    }
};
std::unique_ptr<EarlyStart> earlyStart;

int64_t toUnits(double seconds) {
    return std::llround(seconds * 1e7);
}

// stat, not QFileInfo: a FIFO or device must be refused without opening it.
bool isRegularFile(const QString& path) {
    return platform::isRegularFile(path);
}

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

} // namespace

struct TdxMediaPlayer::Impl {
    explicit Impl(TdxMediaPlayer* owner) : q(owner) {}
    TdxMediaPlayer* q;
    QPointer<TPanel> FHandle;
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
    // are drained on the GUI thread whenever mpv wakes it. Ahead: the load of
    // a start made before the engine, followed before any Initialize asks
    // for it, so that its video output is made as soon as mpv wants it.
    enum class Load { Idle, Waiting, Ahead, Ready, Failed, Cancelled };
    Load load = Load::Idle;
    QEventLoop* loadLoop = nullptr;
    LoadWaker waker;
    uint64_t loadReplyId = 0;
    int64_t loadEntryId = -1; // known once mpv has answered the loadfile
    bool loadStarted = false, loadFileLoaded = false, loadRestarted = false;
    bool durationKnown = false;
    QDeadlineTimer durationGrace;
    QString loadError;

    // Values mpv was last told. A synchronous read can overtake an
    // asynchronous write still queued, so what was set is remembered here.
    double rate = 1.0;
    double volume = 100.0;
    int64_t chosenTrack[2] = {-1, -1}; // by TrackKind; -1: none chosen since the load
    uint64_t subAddReplyId = 0;        // a subtitle file being read, until mpv answers
    bool subAddFailed = false;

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

    void releaseGraph(bool stop);
    bool ensureCore();
    void attachCore();
    void followEarlyLoad();
    void resetLoadProgress(uint64_t replyId) {
        loadReplyId = replyId;
        loadEntryId = -1;
        loadStarted = loadFileLoaded = loadRestarted = durationKnown = false;
        durationGrace = QDeadlineTimer(QDeadlineTimer::Forever);
    }
    bool hasVideoTrack();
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
    // Taken over from a start made before the engine existed.
    std::unique_ptr<EarlyStart> early;
    QString earlyFile; // the file that core is loading, until a load takes it
    QByteArray logLevel = mpvname::LogWarn;
    HRESULT buildGraph();
    bool prepareOutput();
    HRESULT changeRate(bool faster);
    static void onWakeup(void* self);
    void setTarget(QObject* t, int msg);
    void setWakeLoad(bool on) {
        std::lock_guard lock(targetLock);
        wakeLoad = on;
    }
    void handleEvent(const mpv_event* ev);
    void handleLoadEvent(const mpv_event* ev);
    void decideLoad();
    void failLoad(const QString& why) {
        if (load != Load::Waiting && load != Load::Ahead) return;
        load = Load::Failed;
        loadError = why;
        if (loadLoop) loadLoop->quit();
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
    void setCaption(const QString& c) {
        if (FHandle) FHandle->setCaption(c);
    }
    // Settings and commands go without waiting for mpv's answer: mpv takes
    // them in order, and a waiting GUI thread could hold up its output.
    int setFlag(const char* name, bool on) {
        int v = on ? 1 : 0;
        return libmpv->set_property_async(mpv, IgnoredReplyId, name, MPV_FORMAT_FLAG, &v);
    }
    int setDouble(const char* name, double v) {
        return libmpv->set_property_async(mpv, IgnoredReplyId, name, MPV_FORMAT_DOUBLE, &v);
    }
    int setString(const char* name, const char* v) {
        return libmpv->set_property_async(mpv, IgnoredReplyId, name, MPV_FORMAT_STRING, &v);
    }
    bool getDouble(const char* name, double& v) {
        return libmpv->get_property(mpv, name, MPV_FORMAT_DOUBLE, &v) >= 0;
    }
    bool getInt(const char* name, int64_t& v) {
        return libmpv->get_property(mpv, name, MPV_FORMAT_INT64, &v) >= 0;
    }
    bool exists(const char* name) {
        char* s = libmpv->get_property_string(mpv, name);
        libmpv->free(s);
        return s != nullptr;
    }
    void stopCore() {
        const char* cmd[] = {mpvname::StopCmd, nullptr};
        libmpv->command_async(mpv, IgnoredReplyId, cmd);
    }
    QString lastLoggedError() const {
        for (auto it = log.crbegin(); it != log.crend(); ++it)
            if (it->contains(QLatin1String(" error: ")) || it->contains(QLatin1String(" fatal: ")))
                return it->section(QLatin1String(": "), 1).trimmed();
        return {};
    }
};

void TdxMediaPlayer::Impl::onWakeup(void* self) {
    auto* d = static_cast<Impl*>(self);
    std::lock_guard lock(d->targetLock);
    if (d->wakeLoad)
        QCoreApplication::postEvent(&d->waker, new QEvent(LoadWaker::Wake));
    else if (d->target)
        QCoreApplication::postEvent(d->target, new QEvent(static_cast<QEvent::Type>(d->message)));
}

void TdxMediaPlayer::Impl::setTarget(QObject* t, int msg) {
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

void TdxMediaPlayer::Impl::handleEvent(const mpv_event* ev) {
    if (load == Load::Waiting || load == Load::Ahead) {
        handleLoadEvent(ev);
        return;
    }
    switch (ev->event_id) {
    case MPV_EVENT_LOG_MESSAGE: {
        auto* m = static_cast<const mpv_event_log_message*>(ev->data);
        log << QStringLiteral("[%1] %2: %3")
                   .arg(QString::fromUtf8(m->prefix), QString::fromUtf8(m->level),
                        QString::fromUtf8(m->text).trimmed());
        if (log.size() > LogLinesKept) log.removeFirst();
        break;
    }
    case MPV_EVENT_PROPERTY_CHANGE:
        if (ev->reply_userdata == EofObserverId) {
            auto* p = static_cast<const mpv_event_property*>(ev->data);
            const bool eof = p->format == MPV_FORMAT_FLAG && *static_cast<int*>(p->data) != 0;
            if (eof && !eofReported && FMediaControl) queueEvent({EC_COMPLETE, S_OK});
            eofReported = eof;
        }
        break;
    case MPV_EVENT_COMMAND_REPLY:
        if (subAddReplyId != 0 && ev->reply_userdata == subAddReplyId) {
            subAddReplyId = 0;
            subAddFailed = ev->error < 0;
        }
        if (seekPending && ev->reply_userdata == seekReplyId) {
            if (ev->error < 0)
                seekPending = false; // the seek was refused; positions are live again
            else
                seekAccepted = true;
        }
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        if (seekPending && seekAccepted) seekPending = false;
        break;
    case MPV_EVENT_HOOK: // a load given up or replaced: mpv must go on all the same
        preloaded(ev);
        break;
    case MPV_EVENT_END_FILE: {
        auto* e = static_cast<const mpv_event_end_file*>(ev->data);
        if (FMediaControl && e->reason == MPV_END_FILE_REASON_ERROR)
            queueEvent({EC_ERRORABORT, E_FAIL});
        seekPending = false;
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
        if (ev->reply_userdata == loadReplyId) {
            if (ev->error < 0) {
                failLoad(QString::fromUtf8(libmpv->error_string(ev->error)));
                return;
            }
            auto* c = static_cast<const mpv_event_command*>(ev->data);
            if (c->result.format == MPV_FORMAT_NODE_MAP)
                for (int i = 0; i < c->result.u.list->num; ++i)
                    if (qstrcmp(c->result.u.list->keys[i], "playlist_entry_id") == 0 &&
                        c->result.u.list->values[i].format == MPV_FORMAT_INT64)
                        loadEntryId = c->result.u.list->values[i].u.int64;
        }
        break;
    case MPV_EVENT_START_FILE: {
        auto* e = static_cast<const mpv_event_start_file*>(ev->data);
        if (loadEntryId >= 0 && e->playlist_entry_id == loadEntryId) loadStarted = true;
        break;
    }
    case MPV_EVENT_FILE_LOADED:
        loadFileLoaded = loadStarted;
        break;
    case MPV_EVENT_HOOK:
        preloaded(ev);
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        loadRestarted = loadFileLoaded;
        if (loadRestarted && durationGrace.isForever())
            durationGrace.setRemainingTime(DurationGraceMs);
        break;
    case MPV_EVENT_PROPERTY_CHANGE: {
        auto* p = static_cast<const mpv_event_property*>(ev->data);
        if (ev->reply_userdata == DurationObserverId)
            durationKnown = p->format == MPV_FORMAT_DOUBLE;
        else if (ev->reply_userdata == EofObserverId)
            eofReported = p->format == MPV_FORMAT_FLAG && *static_cast<int*>(p->data) != 0;
        break;
    }
    case MPV_EVENT_END_FILE: {
        auto* e = static_cast<const mpv_event_end_file*>(ev->data);
        if (loadEntryId >= 0 && e->playlist_entry_id == loadEntryId) {
            QString why = lastLoggedError();
            if (e->reason == MPV_END_FILE_REASON_ERROR) {
                const QString code = QString::fromUtf8(libmpv->error_string(e->error));
                why = why.isEmpty() ? code : why;
            } else if (why.isEmpty()) {
                why = QStringLiteral("nothing in the file could be played");
            }
            failLoad(why);
        }
        break;
    }
    case MPV_EVENT_SHUTDOWN:
        failLoad(QStringLiteral("the media engine stopped"));
        break;
    case MPV_EVENT_LOG_MESSAGE: {
        // Logged as usual: the reasons of a failed load come from here.
        const Load keep = load;
        load = Load::Idle;
        handleEvent(ev);
        load = keep;
        break;
    }
    default:
        break;
    }
}

// Called after each batch of events: a load is ready when its first frame is
// up and the file's state has settled (a duration is readable). A restart
// queued just before the file ends (its only stream dropped) is no success:
// the end arrives in the same batch and fails the load first.
void TdxMediaPlayer::Impl::decideLoad() {
    if ((load != Load::Waiting && load != Load::Ahead) || !loadRestarted) return;
    double seconds = 0;
    if (!durationKnown) durationKnown = getDouble(mpvname::Duration, seconds);
    if (durationKnown || durationGrace.hasExpired()) {
        load = Load::Ready;
        if (loadLoop) loadLoop->quit();
    }
}

// mpv has opened a file and waits before it makes decoders and outputs: a
// file with video gets its window now, whichever load it belongs to, so
// that mpv never opens a window of its own.
void TdxMediaPlayer::Impl::preloaded(const mpv_event* ev) {
    auto* h = static_cast<const mpv_event_hook*>(ev->data);
    const bool video = ev->reply_userdata == PreloadedHookId && hasVideoTrack();
    if (video && output == Output::RenderApi && !(this->video && this->video->ready()) &&
        !renderOutputCanBeMade()) {
        continueHeldHook(false); // one held at a time: mpv has left the older file
        heldHook = h->id;
        heldHookPoll.start();
        return;
    }
    if (video && !prepareOutput()) loadError = QStringLiteral("the video output could not be made");
    libmpv->hook_continue(mpv, h->id);
}

bool TdxMediaPlayer::Impl::renderOutputCanBeMade() const {
    if (!FHandle) return true; // nothing to wait for: prepareOutput fails by itself
    const QWidget* top = FHandle->window();
    return top->isVisible() && top->windowHandle();
}

// makeOutput false: the file is being left (replaced, or the engine goes),
// and mpv only has to get past the hook.
void TdxMediaPlayer::Impl::continueHeldHook(bool makeOutput) {
    if (!heldHook) return;
    heldHookPoll.stop();
    if (makeOutput && !prepareOutput())
        loadError = QStringLiteral("the video output could not be made");
    libmpv->hook_continue(mpv, std::exchange(heldHook, 0));
}

void TdxMediaPlayer::Impl::pump(int timeoutMs) {
    if (!mpv) return;
    QDeadlineTimer deadline(timeoutMs);
    while (true) {
        const double wait = events.empty() ? deadline.remainingTime() / 1000.0 : 0.0;
        const mpv_event* ev = libmpv->wait_event(mpv, wait);
        if (ev->event_id == MPV_EVENT_NONE) break;
        handleEvent(ev);
    }
    decideLoad();
}

TdxMediaPlayer::TdxMediaPlayer(TPanel* videoPanel) : d(new Impl(this)) {
    d->FHandle = videoPanel;
    d->heldHookPoll.setInterval(10);
    QObject::connect(&d->heldHookPoll, &QTimer::timeout, [this] {
        if (d->renderOutputCanBeMade()) d->continueHeldHook(true);
    });
    d->output = chooseOutput(videoPanel != nullptr);
    // A start made for this program's first film; one made for another
    // output is of no use.
    d->early = std::move(earlyStart);
    if (d->early && d->early->choose(chooseOutput(true)) != d->output) d->early.reset();

    d->releaseGraph(false);
    d->followEarlyLoad();
}

void TdxMediaPlayer::Preload() {
    mpvlib::preload();
}

void TdxMediaPlayer::StartEarly(const QString& fileName) {
    if (earlyStart) return;
    const QString absolute = QFileInfo(fileName).absoluteFilePath();
    if (!isRegularFile(absolute)) return; // the open routine says why
    auto e = std::make_unique<EarlyStart>();
    e->fileName = absolute;
    EarlyStart* start = e.get();
    e->worker = std::thread([start, path = platform::encodeFileName(absolute)] {
        start->core = createCore(mpvname::LogWarn);
        if (start->core) {
            // The file is opened while the output is still unknown: the
            // hook holds mpv before it would make any output.
            addPreloadedHook(start->core);
            const char* cmd[] = {mpvname::LoadFile, path.constData(), mpvname::LoadReplace,
                                 nullptr};
            start->loading = libmpv->command_async(start->core, EarlyLoadReplyId, cmd) >= 0;
        }
        const std::optional<Output> output = start->awaitOutput();
        if (start->core && output) setOutput(start->core, *output);
    });
    earlyStart = std::move(e);
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) EarlyPlatformKnown();
}

void TdxMediaPlayer::EarlyPlatformKnown() {
    if (earlyStart) earlyStart->choose(chooseOutput(true));
}

// The player core is made at the first load: a program that is only started
// (or only shows photos) pays neither its memory nor its start-up.
bool TdxMediaPlayer::Impl::ensureCore() {
    if (mpv) return true;
    if (coreFailed) return false;
    mpv = createCore(logLevel.constData());
    coreFailed = mpv == nullptr;
    if (coreFailed) return false;
    setOutput(mpv, output);
    if (output != Output::None) addPreloadedHook(mpv);
    attachCore();
    return true;
}

void TdxMediaPlayer::Impl::attachCore() {
    waker.onWake = [this] { pump(); };
    libmpv->set_wakeup_callback(mpv, &Impl::onWakeup, this);
}

// Takes over the core of an early start and follows its load from now on:
// mpv waits for this engine before it makes the file's video output, and
// the window may still be a while from its first Initialize.
void TdxMediaPlayer::Impl::followEarlyLoad() {
    if (!early) return;
    early->join();
    mpv = std::exchange(early->core, nullptr);
    const bool loading = early->loading;
    if (loading) earlyFile = early->fileName;
    early.reset();
    if (!mpv) return; // the first load makes a core as usual
    attachCore();
    if (!loading) return;
    load = Load::Ahead;
    resetLoadProgress(EarlyLoadReplyId);
    setWakeLoad(true);
    pump();
}

void TdxMediaPlayer::Shutdown() {
    CancelLoad();
    if (d->mpv) d->continueHeldHook(false);
    d->playingObserver = nullptr;
    d->seekObserver = nullptr;
    d->releaseGraph(false);
    d->early.reset(); // a core started early and not yet taken over ends too
    if (d->mpv) {
        libmpv->set_wakeup_callback(d->mpv, nullptr, nullptr);
        if (d->video) d->video->releaseRender(); // the render context must go before the core
        libmpv->terminate_destroy(d->mpv);
        d->mpv = nullptr;
    }
    d->coreFailed = true; // no core is made again
}

TdxMediaPlayer::~TdxMediaPlayer() {
    Shutdown(); // before the windows mpv draws into
    delete d->video;
    delete d->host;
    QObject::disconnect(d->targetDestroyed);
    delete d;
}

void TdxMediaPlayer::Impl::releaseGraph(bool stop) {
    FBasicAudio = false;
    FMediaEvent = false;
    setTarget(nullptr, 0);
    setPlaying(false);
    FFileName.clear();
    if (video) video->hide();
    if (host) host->hide();
    FVideoWindow = false;
    // A new file replaces the old one in mpv by itself; only a failed load
    // stops the core, so that nothing of the failed file lingers.
    if (FMediaControl && mpv && stop) stopCore();
    FMediaControl = false;
    events.clear();
    seekPending = false;
    atStart = false;
    FBalance = 0;
    chosenTrack[0] = chosenTrack[1] = -1;
    q->FFrameCount = 0;
    setCaption(NotLoadedCaption);
}

HRESULT TdxMediaPlayer::Initialize(const QString& fileName) {
    if (d->load == Impl::Load::Waiting) return S_OK; // one load at a time; see Loading()
    ++FJumps;
    d->releaseGraph(false);
    d->loadError.clear();
    d->FFileName = fileName;
    if (d->buildGraph() < 0) {
        if (d->FMediaControl) d->releaseGraph(true);
        d->setCaption(NotLoadedCaption);
    }
    return S_OK;
}

bool TdxMediaPlayer::Loading() const {
    return d->load == Impl::Load::Waiting;
}

void TdxMediaPlayer::CancelLoad() {
    if (d->load != Impl::Load::Waiting) return;
    d->load = Impl::Load::Cancelled;
    if (d->loadLoop) d->loadLoop->quit();
}

QString TdxMediaPlayer::LoadError() const {
    return d->loadError;
}

// The video output must exist before mpv makes its output for a file with
// video. It is made then, so that a program that never plays a film never
// loads the OpenGL stack (mpv's own output makes its GL context only for video).
bool TdxMediaPlayer::Impl::prepareOutput() {
    switch (output) {
    case Output::None:
        return true;
    case Output::NativeWindow:
        if (!host) {
            host = new TVideoHost(FHandle);
            host->hide();
            const QByteArray wid = QByteArray::number(host->nativeId());
            if (libmpv->set_option_string(mpv, mpvname::Wid, wid.constData()) < 0) return false;
        }
        return true;
    case Output::RenderApi:
        return prepareRenderOutput();
    }
    return true;
}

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

bool TdxMediaPlayer::Impl::prepareRenderOutput() {
    if (!video) {
        video = new TVideoWidget(mpv, FHandle);
        video->hide();
        QObject::connect(video, &TVideoWidget::renderRecreated, video, [this] {
            // mpv turned the picture off when the old render context went.
            if (FVideoWindow) {
                const char* cmd[] = {mpvname::VideoReload, nullptr};
                libmpv->command_async(mpv, IgnoredReplyId, cmd);
            }
        });
    }
    if (!video->ready()) {
        if (FHandle) video->setGeometry(FHandle->rect());
        video->show();
        video->ensureReady();
        video->hide();
    }
    return video->ready();
}

HRESULT TdxMediaPlayer::Impl::buildGraph() {
    if (FFileName.trimmed().isEmpty()) return E_FAIL;
    if (!ensureCore()) {
        const QString why = mpvlib::loadError();
        loadError = why.isEmpty()
                        ? QStringLiteral("the media engine could not be started")
                        : QStringLiteral("the media engine could not be loaded (%1)").arg(why);
        return E_FAIL;
    }
    // Only regular files: a FIFO, a device or a socket could keep mpv waiting
    // for data forever. An absolute name keeps every name a local file: never
    // a URL or protocol.
    const QString absolute = QFileInfo(FFileName).absoluteFilePath();
    if (!isRegularFile(absolute)) {
        loadError = QStringLiteral("it is not a regular file");
        return E_FAIL;
    }
    const QByteArray path = platform::encodeFileName(absolute); // a name that is not UTF-8 too
    // The core may already be loading this file, started with the program
    // (a failed early load is tried again, for its reason); any other file
    // replaces that load.
    const bool continueEarly = earlyFile == absolute && load != Load::Failed;
    earlyFile.clear();
    rate = 1.0;
    volume = 100.0;
    if (continueEarly) {
        if (load == Load::Ahead) load = Load::Waiting; // its progress so far holds
    } else {
        continueHeldHook(false); // the file held there is replaced
        // Each file starts afresh, as a newly built graph does (a fresh core
        // already is).
        setFlag(mpvname::Pause, true);
        setDouble(mpvname::Speed, 1.0);
        setDouble(mpvname::Volume, 100.0);
        setString(mpvname::AudioFilters, "");
        load = Load::Idle;
        pump(); // whatever the previous file left in the queue
        load = Load::Waiting;
        resetLoadProgress(nextReplyId++);
        const char* cmd[] = {mpvname::LoadFile, path.constData(), mpvname::LoadReplace, nullptr};
        if (libmpv->command_async(mpv, loadReplyId, cmd) < 0) {
            load = Load::Idle;
            loadError = QStringLiteral("the media engine refused the file");
            return E_FAIL;
        }
    }
    FMediaControl = true; // the core holds the file from here on

    // Wait for the first frame without blocking the GUI thread: mpv's
    // wakeups drain its events here, and everything else (painting, timers,
    // input, the render-API output's frames) runs meanwhile.
    {
        QEventLoop loop;
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &loop, [this] {
            failLoad(
                QStringLiteral("it did not answer within %1 seconds").arg(LoadTimeoutMs / 1000));
        });
        QTimer grace; // re-checks a load that waits only for its duration
        grace.setInterval(DurationGraceMs / 4);
        QObject::connect(&grace, &QTimer::timeout, &loop, [this] { decideLoad(); });
        loadLoop = &loop;
        setWakeLoad(true);
        pump();
        if (load == Load::Waiting) {
            timeout.start(LoadTimeoutMs);
            grace.start();
            loop.exec();
        }
        setWakeLoad(false);
        loadLoop = nullptr;
    }
    // The loop also ends when the application quits under it.
    const Load outcome = load == Load::Waiting ? Load::Cancelled : load;
    load = Load::Idle;
    if (outcome != Load::Ready) {
        if (outcome == Load::Cancelled) loadError.clear();
        return E_FAIL;
    }

    // Duration in the one time unit of this engine (100 ns). mpv knows no
    // negative durations, and a file without one (a stream) is not playable here.
    double seconds = 0;
    if (!getDouble(mpvname::Duration, seconds) || toUnits(seconds) == 0) {
        loadError = QStringLiteral("it has no duration");
        return E_FAIL;
    }
    q->FFrameCount = toUnits(seconds);
    if (q->FFrameCount < 0) {
        State().NothingLoaded = true;
        q->FFrameCount = -q->FFrameCount;
    }

    FBasicAudio = exists(mpvname::CurrentAudioTrack);
    int64_t w = 0, h = 0;
    FVideoWindow = exists(mpvname::CurrentVideoTrack) && getInt(mpvname::DisplayWidth, w) &&
                   getInt(mpvname::DisplayHeight, h) && w > 0 && h > 0;

    // Attach the video window. The file already rests at its start: no seek.
    setCaption(LoadedCaption);
    if (FVideoWindow) {
        State().VideoWidth = static_cast<int>(w) + FrameExtraWidth;
        State().VideoHeight = static_cast<int>(h) + FrameExtraHeight;
    }
    atStart = true;
    pump(); // drain what the load left, so mpv's wakeups resume

    State().NormalRate = 0.0;
    if (getDouble(mpvname::Speed, rate)) {
        State().NormalRate = rate;
        State().CurrentRate = rate;
    }
    return S_OK;
}

HRESULT TdxMediaPlayer::Play() {
    if (!d->FMediaControl || Loading()) return E_FAIL;
    const HRESULT hr = d->setFlag(mpvname::Pause, false) < 0 ? E_FAIL : S_OK;
    d->setPlaying(hr >= 0);
    d->atStart = false;
    State().Playing = true;
    return hr;
}

void TdxMediaPlayer::Stop() {
    if (Loading()) {
        CancelLoad();
        return;
    }
    if (!d->FMediaControl || !d->FPlaying) return;
    d->setFlag(mpvname::Pause, true);
    d->setPlaying(false);
    SetPlayingPosition(1);
    State().Playing = false;
}

void TdxMediaPlayer::Pause() {
    if (!d->FMediaControl || Loading()) return;
    d->setFlag(mpvname::Pause, true);
    d->setPlaying(false);
    State().Playing = false;
}

HRESULT TdxMediaPlayer::StepPrev() {
    int64_t pos = 0;
    if (GetPlayingPosition(pos) < 0) return E_FAIL;
    return SetPlayingPosition(pos - 1);
}

HRESULT TdxMediaPlayer::StepNext() {
    int64_t pos = 0;
    if (GetPlayingPosition(pos) < 0) return E_FAIL;
    return SetPlayingPosition(pos + 1);
}

HRESULT TdxMediaPlayer::Impl::changeRate(bool faster) {
    if (!FMediaControl || load == Load::Waiting) return E_FAIL;
    const double factor = State().SpeedFactor;
    const double newRate = faster ? rate * factor : rate / factor;
    const HRESULT hr = setDouble(mpvname::Speed, newRate) < 0 ? E_FAIL : S_OK;
    if (hr >= 0) rate = newRate;
    State().CurrentRate = newRate;
    return hr;
}

HRESULT TdxMediaPlayer::Faster() {
    return d->changeRate(true);
}

HRESULT TdxMediaPlayer::Slower() {
    return d->changeRate(false);
}

HRESULT TdxMediaPlayer::GetVolume(int& volume) {
    if (!d->FBasicAudio) return E_FAIL;
    volume = enginevolume::toLoudness(d->volume);
    return S_OK;
}

HRESULT TdxMediaPlayer::SetVolume(int volume) {
    if (!d->FBasicAudio || volume < enginevolume::Silent || volume > enginevolume::Full)
        return E_FAIL;
    const double v = enginevolume::toMpvVolume(volume);
    if (d->setDouble(mpvname::Volume, v) < 0) return E_FAIL;
    d->volume = v;
    return S_OK;
}

HRESULT TdxMediaPlayer::GetBalance(int& balance) {
    if (!d->FBasicAudio) return E_FAIL;
    balance = d->FBalance;
    return S_OK;
}

HRESULT TdxMediaPlayer::SetBalance(int balance) {
    if (!d->FBasicAudio || balance < -10000 || balance > 10000) return E_FAIL;
    const QByteArray filter = enginevolume::balanceFilter(balance).toUtf8();
    if (d->setString(mpvname::AudioFilters, filter.constData()) < 0) return E_FAIL;
    d->FBalance = balance;
    return S_OK;
}

HRESULT TdxMediaPlayer::SetWindowPosition(const QRect& r) {
    QWidget* w = VideoWindow();
    if (!d->FVideoWindow || !w) return E_FAIL;
    w->setGeometry(r.left(), r.top(), r.right() - r.left(), r.bottom() - r.top());
    w->show();
    w->raise();
    return S_OK;
}

HRESULT TdxMediaPlayer::GetPlayingPosition(int64_t& position) {
    if (!d->FMediaControl || Loading()) return E_FAIL;
    d->pump();
    if (d->seekPending) {
        position = d->seekTarget;
        return S_OK;
    }
    double seconds = 0;
    if (!d->getDouble(mpvname::TimePos, seconds)) return E_FAIL;
    position = toUnits(seconds);
    return S_OK;
}

HRESULT TdxMediaPlayer::SetPlayingPosition(int64_t position) {
    if (!d->FMediaControl || Loading()) return E_FAIL;
    ++FJumps;
    const int64_t target = std::max<int64_t>(0, position);
    // The start of a file that rests there is its first frame already.
    if (target <= 1 && d->atStart) {
        if (d->seekPending) d->seekTarget = target; // reads return what was asked
        return S_OK;
    }
    const QByteArray seconds = QByteArray::number(static_cast<double>(target) / 1e7, 'f', 7);
    const char* cmd[] = {mpvname::Seek, seconds.constData(), mpvname::SeekAbsoluteExact, nullptr};
    const uint64_t id = d->nextReplyId++;
    if (libmpv->command_async(d->mpv, id, cmd) < 0) return E_FAIL;
    d->seekPending = true;
    d->seekAccepted = false;
    d->seekReplyId = id;
    d->seekTarget = target;
    d->atStart = target <= 1 && !d->FPlaying;
    if (d->seekObserver) d->seekObserver(target);
    return S_OK;
}

HRESULT TdxMediaPlayer::RegisterEventMessage(QObject* target, int message) {
    if (!d->FMediaControl || Loading()) return E_FAIL;
    d->FMediaEvent = true;
    d->setTarget(target, message);
    return S_OK;
}

HRESULT TdxMediaPlayer::GetEvent(long& code, intptr_t& param1, intptr_t& param2, int timeoutMs) {
    if (!d->FMediaEvent) return E_FAIL;
    d->pump(std::max(0, timeoutMs));
    if (d->events.empty()) return E_FAIL;
    code = d->events.front().code;
    param1 = d->events.front().param1;
    param2 = 0;
    d->events.pop_front();
    return S_OK;
}

QWidget* TdxMediaPlayer::VideoWindow() const {
    if (d->host) return d->host;
    return d->video;
}

void TdxMediaPlayer::SetPlayingObserver(std::function<void(bool)> observer) {
    d->playingObserver = std::move(observer);
}

void TdxMediaPlayer::SetSeekObserver(std::function<void(int64_t)> observer) {
    d->seekObserver = std::move(observer);
}

QString TdxMediaPlayer::Tag(const char* key) const {
    if (!d->FMediaControl || Loading()) return {};
    const QByteArray name = QByteArray(mpvname::MetadataByKey) + key;
    char* value = libmpv->get_property_string(d->mpv, name.constData());
    const QString tag = QString::fromUtf8(value);
    libmpv->free(value);
    return tag;
}

void TdxMediaPlayer::SetLogLevel(const char* level) {
    d->logLevel = level;
    if (d->mpv) libmpv->request_log_messages(d->mpv, level);
}

QStringList TdxMediaPlayer::LogMessages() const {
    d->pump();
    return d->log;
}

TdxMediaPlayer::Output TdxMediaPlayer::VideoOutput() const {
    return d->output;
}

void TdxMediaPlayer::PreferRenderApi(bool on) {
    preferRenderApi = on;
}

// Track and chapter lists are read synchronously. A read can overtake a
// track change still queued, so the selected track is what SetTrack last
// asked for.
namespace {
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
    if (!isRegularFile(absolute)) return E_FAIL;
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
