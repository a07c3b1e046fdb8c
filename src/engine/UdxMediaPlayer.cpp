#include "engine/UdxMediaPlayer.h"

#include "app/player_state.h"
#include "engine/VideoWidget.h"
#include "engine/mpv_names.h"
#include "engine/volume.h"
#include "widgets/Panel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <cmath>
#include <deque>
#include <mpv/client.h>
#include <mutex>

namespace {

const QString NotLoadedCaption = QStringLiteral("VIDEO IS NOT LOADED");
const QString LoadedCaption = QStringLiteral("VIDEO IS LOADED");

// The renderer window of the original platform framed the picture; callers
// subtract this frame again when they size the main window.
constexpr int FrameExtraWidth = 8;
constexpr int FrameExtraHeight = 34;

// A load that neither starts nor fails within this time is given up.
constexpr int LoadTimeoutMs = 20000;

constexpr long EC_ERRORABORT = 3;
constexpr uint64_t EofObserverId = 1;

int64_t toUnits(double seconds) {
    return std::llround(seconds * 1e7);
}

} // namespace

struct TdxMediaPlayer::Impl {
    explicit Impl(TdxMediaPlayer* owner) : q(owner) {}
    TdxMediaPlayer* q;
    QPointer<TPanel> FHandle;
    mpv_handle* mpv = nullptr;
    QPointer<TVideoWidget> video; // nullptr on a platform without OpenGL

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

    // The wakeup callback runs on mpv's threads; it reads only these two,
    // under the lock, and posts.
    std::mutex targetLock;
    QObject* target = nullptr;
    int message = 0;
    QMetaObject::Connection targetDestroyed;

    void releaseGraph();
    HRESULT buildGraph();
    HRESULT changeRate(bool faster);
    static void onWakeup(void* self);
    void setTarget(QObject* t, int msg);
    void handleEvent(const mpv_event* ev);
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
    int setFlag(const char* name, bool on) {
        int v = on ? 1 : 0;
        return mpv_set_property(mpv, name, MPV_FORMAT_FLAG, &v);
    }
    int setDouble(const char* name, double v) {
        return mpv_set_property(mpv, name, MPV_FORMAT_DOUBLE, &v);
    }
    bool getDouble(const char* name, double& v) {
        return mpv_get_property(mpv, name, MPV_FORMAT_DOUBLE, &v) >= 0;
    }
    bool getInt(const char* name, int64_t& v) {
        return mpv_get_property(mpv, name, MPV_FORMAT_INT64, &v) >= 0;
    }
    bool exists(const char* name) {
        char* s = mpv_get_property_string(mpv, name);
        mpv_free(s);
        return s != nullptr;
    }
    void stopCore() {
        const char* cmd[] = {mpvname::StopCmd, nullptr};
        mpv_command(mpv, cmd);
    }
};

void TdxMediaPlayer::Impl::onWakeup(void* self) {
    auto* d = static_cast<Impl*>(self);
    std::lock_guard lock(d->targetLock);
    if (d->target)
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
    switch (ev->event_id) {
    case MPV_EVENT_PROPERTY_CHANGE:
        if (ev->reply_userdata == EofObserverId) {
            auto* p = static_cast<const mpv_event_property*>(ev->data);
            const bool eof = p->format == MPV_FORMAT_FLAG && *static_cast<int*>(p->data) != 0;
            if (eof && !eofReported && FMediaControl) queueEvent({EC_COMPLETE, S_OK});
            eofReported = eof;
        }
        break;
    case MPV_EVENT_COMMAND_REPLY:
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

void TdxMediaPlayer::Impl::pump(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (true) {
        const double wait = events.empty() ? deadline.remainingTime() / 1000.0 : 0.0;
        const mpv_event* ev = mpv_wait_event(mpv, wait);
        if (ev->event_id == MPV_EVENT_NONE) return;
        handleEvent(ev);
    }
}

TdxMediaPlayer::TdxMediaPlayer(TPanel* videoPanel) : d(new Impl(this)) {
    d->FHandle = videoPanel;
    d->mpv = mpv_create();
    if (d->mpv) {
        // Without OpenGL (the offscreen platform of the tests) nothing is drawn
        // or heard, but files load, play, seek and end the same way.
        const bool gl = QGuiApplication::platformName() != QLatin1String("offscreen");
        using namespace mpvname;
        mpv_set_option_string(d->mpv, Vo, gl ? VoRender : VoNone);
        if (!gl) mpv_set_option_string(d->mpv, Ao, AoNone);
        mpv_set_option_string(d->mpv, KeepOpen, Yes);
        mpv_set_option_string(d->mpv, HrSeek, Yes);
        mpv_set_option_string(d->mpv, Idle, Yes);
        mpv_set_option_string(d->mpv, Config, No);
        mpv_set_option_string(d->mpv, Ytdl, No);
        mpv_set_option_string(d->mpv, LoadScripts, No);
        mpv_set_option_string(d->mpv, Osc, No);
        mpv_set_option_string(d->mpv, OsdLevel, "0");
        mpv_set_option_string(d->mpv, InputDefaultBindings, No);
        mpv_set_option_string(d->mpv, InputVoKeyboard, No);
        mpv_set_option_string(d->mpv, AudioClientName, "Kavelo");
        if (mpv_initialize(d->mpv) < 0) {
            mpv_terminate_destroy(d->mpv);
            d->mpv = nullptr;
        }
    }
    if (d->mpv) {
        mpv_observe_property(d->mpv, EofObserverId, mpvname::EofReached, MPV_FORMAT_FLAG);
        mpv_set_wakeup_callback(d->mpv, &Impl::onWakeup, d);
        if (QGuiApplication::platformName() != QLatin1String("offscreen") && videoPanel) {
            d->video = new TVideoWidget(d->mpv, videoPanel);
            d->video->hide();
            QObject::connect(d->video, &TVideoWidget::renderRecreated, d->video, [this] {
                // mpv turned the picture off when the old render context went.
                if (d->FVideoWindow) {
                    const char* cmd[] = {mpvname::VideoReload, nullptr};
                    mpv_command_async(d->mpv, 0, cmd);
                }
            });
        }
    }
    d->releaseGraph();
}

TdxMediaPlayer::~TdxMediaPlayer() {
    d->releaseGraph();
    if (d->mpv) {
        mpv_set_wakeup_callback(d->mpv, nullptr, nullptr);
        if (d->video) d->video->releaseRender(); // the render context must go before the core
        mpv_terminate_destroy(d->mpv);
    }
    delete d->video;
    QObject::disconnect(d->targetDestroyed);
    delete d;
}

void TdxMediaPlayer::Impl::releaseGraph() {
    FBasicAudio = false;
    FMediaEvent = false;
    setTarget(nullptr, 0);
    FPlaying = false;
    FFileName.clear();
    if (video) video->hide();
    FVideoWindow = false;
    if (FMediaControl && mpv) stopCore();
    FMediaControl = false;
    events.clear();
    seekPending = false;
    FBalance = 0;
    q->FFrameCount = 0;
    setCaption(NotLoadedCaption);
}

HRESULT TdxMediaPlayer::Initialize(const QString& fileName) {
    d->releaseGraph();
    d->FFileName = fileName;
    if (d->buildGraph() < 0 && d->FMediaControl) d->releaseGraph();
    return S_OK;
}

HRESULT TdxMediaPlayer::Impl::buildGraph() {
    if (!mpv || FFileName.trimmed().isEmpty()) return E_FAIL;
    // An absolute name keeps every name a local file: never a URL or protocol.
    const QByteArray path = QFileInfo(FFileName).absoluteFilePath().toUtf8();

    // mpv must be able to draw before it sees a file with video.
    if (video && !video->ready()) {
        if (FHandle) video->setGeometry(FHandle->rect());
        video->show();
        video->ensureReady();
        video->hide();
    }

    // Each file starts afresh, as a newly built graph does.
    setFlag(mpvname::Pause, true);
    setDouble(mpvname::Speed, 1.0);
    setDouble(mpvname::Volume, 100.0);
    mpv_set_property_string(mpv, mpvname::AudioFilters, "");
    pump(); // whatever the previous file left in the queue

    const char* cmd[] = {mpvname::LoadFile, path.constData(), mpvname::LoadReplace, nullptr};
    mpv_node result;
    if (mpv_command_ret(mpv, cmd, &result) < 0) return E_FAIL;
    int64_t entryId = -1;
    if (result.format == MPV_FORMAT_NODE_MAP) {
        for (int i = 0; i < result.u.list->num; ++i)
            if (qstrcmp(result.u.list->keys[i], "playlist_entry_id") == 0 &&
                result.u.list->values[i].format == MPV_FORMAT_INT64)
                entryId = result.u.list->values[i].u.int64;
    }
    mpv_free_node_contents(&result);

    // Wait on mpv's own events until the first frame is ready or the load failed.
    FMediaControl = true; // the core holds the file from here on
    QDeadlineTimer deadline(LoadTimeoutMs);
    bool started = false, fileLoaded = false, ready = false;
    while (!ready) {
        if (deadline.hasExpired()) return E_FAIL;
        const mpv_event* ev = mpv_wait_event(mpv, deadline.remainingTime() / 1000.0);
        switch (ev->event_id) {
        case MPV_EVENT_START_FILE: {
            auto* e = static_cast<const mpv_event_start_file*>(ev->data);
            if (entryId < 0 || e->playlist_entry_id == entryId) {
                entryId = e->playlist_entry_id;
                started = true;
            }
            break;
        }
        case MPV_EVENT_FILE_LOADED:
            fileLoaded = started;
            break;
        case MPV_EVENT_PLAYBACK_RESTART:
            ready = fileLoaded;
            break;
        case MPV_EVENT_END_FILE: {
            auto* e = static_cast<const mpv_event_end_file*>(ev->data);
            if (started && e->playlist_entry_id == entryId) return E_FAIL;
            break;
        }
        case MPV_EVENT_SHUTDOWN:
            return E_FAIL;
        default:
            handleEvent(ev);
            break;
        }
    }

    // Duration in the one time unit of this engine (100 ns). mpv knows no
    // negative durations, and a file without one (a stream) is not playable here.
    double seconds = 0;
    if (!getDouble(mpvname::Duration, seconds) || toUnits(seconds) == 0) return E_FAIL;
    q->FFrameCount = toUnits(seconds);
    if (q->FFrameCount < 0) {
        State().NothingLoaded = true;
        q->FFrameCount = -q->FFrameCount;
    }

    FBasicAudio = exists(mpvname::CurrentAudioTrack);
    int64_t w = 0, h = 0;
    FVideoWindow = exists(mpvname::CurrentVideoTrack) && getInt(mpvname::DisplayWidth, w) &&
                   getInt(mpvname::DisplayHeight, h) && w > 0 && h > 0;

    // Attach the video window.
    setCaption(LoadedCaption);
    if (FVideoWindow) {
        State().VideoWidth = static_cast<int>(w) + FrameExtraWidth;
        State().VideoHeight = static_cast<int>(h) + FrameExtraHeight;
    }
    q->SetPlayingPosition(1);
    pump(); // drain what the load left, so mpv's wakeups resume

    State().NormalRate = 0.0;
    double rate = 0;
    if (getDouble(mpvname::Speed, rate)) {
        State().NormalRate = rate;
        State().CurrentRate = rate;
    }
    return S_OK;
}

HRESULT TdxMediaPlayer::Play() {
    if (!d->FMediaControl) return E_FAIL;
    const HRESULT hr = d->setFlag(mpvname::Pause, false) < 0 ? E_FAIL : S_OK;
    d->FPlaying = hr >= 0;
    State().Playing = true;
    return hr;
}

void TdxMediaPlayer::Stop() {
    if (!d->FMediaControl || !d->FPlaying) return;
    d->setFlag(mpvname::Pause, true);
    SetPlayingPosition(1);
    d->FPlaying = false;
    State().Playing = false;
}

void TdxMediaPlayer::Pause() {
    if (!d->FMediaControl) return;
    d->setFlag(mpvname::Pause, true);
    d->FPlaying = false;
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
    double rate = 0;
    if (!FMediaControl || !getDouble(mpvname::Speed, rate)) return E_FAIL;
    const double factor = State().SpeedFactor;
    const double newRate = faster ? rate * factor : rate / factor;
    const HRESULT hr = setDouble(mpvname::Speed, newRate) < 0 ? E_FAIL : S_OK;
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
    double v = 0;
    if (!d->FBasicAudio || !d->getDouble(mpvname::Volume, v)) return E_FAIL;
    volume = enginevolume::toLoudness(v);
    return S_OK;
}

HRESULT TdxMediaPlayer::SetVolume(int volume) {
    if (!d->FBasicAudio || volume < enginevolume::Silent || volume > enginevolume::Full)
        return E_FAIL;
    return d->setDouble(mpvname::Volume, enginevolume::toMpvVolume(volume)) < 0 ? E_FAIL : S_OK;
}

HRESULT TdxMediaPlayer::GetBalance(int& balance) {
    if (!d->FBasicAudio) return E_FAIL;
    balance = d->FBalance;
    return S_OK;
}

HRESULT TdxMediaPlayer::SetBalance(int balance) {
    if (!d->FBasicAudio || balance < -10000 || balance > 10000) return E_FAIL;
    const QByteArray filter = enginevolume::balanceFilter(balance).toUtf8();
    if (mpv_set_property_string(d->mpv, mpvname::AudioFilters, filter.constData()) < 0)
        return E_FAIL;
    d->FBalance = balance;
    return S_OK;
}

HRESULT TdxMediaPlayer::SetWindowPosition(const QRect& r) {
    if (!d->FVideoWindow || !d->video) return E_FAIL;
    d->video->setGeometry(r.left(), r.top(), r.right() - r.left(), r.bottom() - r.top());
    d->video->show();
    d->video->raise();
    return S_OK;
}

HRESULT TdxMediaPlayer::GetPlayingPosition(int64_t& position) {
    if (!d->FMediaControl) return E_FAIL;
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
    if (!d->FMediaControl) return E_FAIL;
    const int64_t target = std::max<int64_t>(0, position);
    const QByteArray seconds = QByteArray::number(static_cast<double>(target) / 1e7, 'f', 7);
    const char* cmd[] = {mpvname::Seek, seconds.constData(), mpvname::SeekAbsoluteExact, nullptr};
    const uint64_t id = d->nextReplyId++;
    if (mpv_command_async(d->mpv, id, cmd) < 0) return E_FAIL;
    d->seekPending = true;
    d->seekAccepted = false;
    d->seekReplyId = id;
    d->seekTarget = target;
    return S_OK;
}

HRESULT TdxMediaPlayer::RegisterEventMessage(QObject* target, int message) {
    if (!d->FMediaControl) return E_FAIL;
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
    return d->video;
}
