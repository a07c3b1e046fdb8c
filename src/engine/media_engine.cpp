// The engine's façade: loads, transport and sound of the one player core.
// The core and its output are made in core_setup.cpp, a start made before
// the engine in early_start.cpp, mpv's events are drained in event_pump.cpp
// and tracks are read in tracks.cpp.

#include "engine/media_engine.h"
#include "engine/preview_core.h"
#include <QCoreApplication>

#include "engine/engine_impl.h"
#include "engine/volume.h"
#include "platform/file_names.h"
#include "platform/locations.h"
#include "platform/wait_for.h"
#include "texts/program_texts.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <cmath>
#include <utility>

namespace {

using mpvlib::libmpv;
using Load = LoadState::Phase;

// The renderer window of the original platform framed the picture; callers
// subtract this frame again when they size the main window.
constexpr int FrameExtraWidth = 8;
constexpr int FrameExtraHeight = 34;

// A load that neither starts nor fails within this time is given up.
constexpr int LoadTimeoutMs = 20000;

int64_t toUnits(double seconds) {
    return std::llround(seconds * 1e7);
}

} // namespace

void TdxMediaPlayer::Impl::setCaption(const QString& c) {
    if (caption) caption(c);
}

TdxMediaPlayer::TdxMediaPlayer(QWidget* videoPanel, EngineState& state, CaptionSink caption)
    : d(new Impl(this, state)) {
    d->FHandle = videoPanel;
    d->caption = std::move(caption);
    d->heldHookPoll.setInterval(10);
    QObject::connect(&d->heldHookPoll, &QTimer::timeout, [this] {
        if (d->renderOutputCanBeMade()) d->continueHeldHook(true);
    });
    d->output = enginecore::chooseOutput(videoPanel != nullptr);
    // A start made for this program's first film; one made for another
    // output is of no use.
    d->early = EarlyStart::take();
    if (d->early && d->early->choose(enginecore::chooseOutput(true)) != d->output) d->early.reset();

    d->releaseGraph(false);
    d->followEarlyLoad();
}

void TdxMediaPlayer::Preload() {
    mpvlib::preload();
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

TPreviewCore& TdxMediaPlayer::Preview() {
    if (!m_preview) m_preview = std::make_unique<TPreviewCore>();
    return *m_preview;
}

TdxMediaPlayer::~TdxMediaPlayer() {
    if (m_preview) m_preview->release();
    Shutdown(); // before the windows mpv draws into
    delete d->video;
    delete d->host;
    QObject::disconnect(d->targetDestroyed);
    delete d;
}

void TdxMediaPlayer::Impl::releaseGraph(bool stop) {
    if (q->m_preview) q->m_preview->release(); // it held the file going now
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
    if (mpv) dropSubtitleAdds();
    events.clear();
    seekPending = timePosStale = false;
    atStart = false;
    FBalance = 0;
    chosenTrack[0] = chosenTrack[1] = -1;
    q->FFrameCount = 0;
    setCaption(texts::VideoNotLoaded);
}

HRESULT TdxMediaPlayer::Initialize(const QString& fileName) {
    if (d->load.phase() == Load::Waiting) return S_OK; // one load at a time; see Loading()
    ++FJumps;
    d->releaseGraph(false);
    d->loadError.clear();
    d->FFileName = fileName;
    if (d->buildGraph() < 0) {
        if (d->FMediaControl) d->releaseGraph(true);
        d->setCaption(texts::VideoNotLoaded);
    }
    return S_OK;
}

bool TdxMediaPlayer::Impl::sendLoad(const QByteArray& path) {
    const char* cmd[] = {mpvname::LoadFile, path.constData(), mpvname::LoadReplace, nullptr};
    if (libmpv->command_async(mpv, load.replyId(), cmd) >= 0) return true;
    loadError = QCoreApplication::translate("TdxMediaPlayer", "the media engine refused the file");
    return false;
}

// The subtitle file given up has been added to the file it was asked for,
// or not at all: the load held for it goes now.
void TdxMediaPlayer::Impl::subtitleGivenUpAnswered() {
    subtitleGivenUpId = 0;
    if (heldLoad.isEmpty() || !load.active()) return;
    if (!sendLoad(std::exchange(heldLoad, {}))) failLoad(loadError);
}

bool TdxMediaPlayer::Loading() const {
    return d->load.phase() == Load::Waiting;
}

void TdxMediaPlayer::CancelLoad() {
    if (d->load.cancel() && d->endLoadWait) d->endLoadWait();
}

QString TdxMediaPlayer::LoadError() const {
    return d->loadError;
}

// The video output must exist before mpv makes its output for a file with
// video. It is made then, so that a program that never plays a film never
// loads the OpenGL stack (mpv's own output makes its GL context only for video).
HRESULT TdxMediaPlayer::Impl::buildGraph() {
    if (FFileName.trimmed().isEmpty()) return E_FAIL;
    if (!ensureCore()) {
        const QString why = mpvlib::loadError();
        loadError = why.isEmpty()
                        ? QCoreApplication::translate("TdxMediaPlayer",
                                                      "the media engine could not be started")
                        : QCoreApplication::translate("TdxMediaPlayer",
                                                      "the media engine could not be loaded (%1)")
                              .arg(why);
        return E_FAIL;
    }
    // Only regular files: a FIFO, a device or a socket could keep mpv waiting
    // for data forever. An absolute name keeps every other name a local file:
    // the one protocol mpv is given is an http(s) address, as it is.
    // A local file named like an address ("http:/clip.mp4" from "http://clip.mp4") stays one.
    const QString local = QFileInfo(FFileName).absoluteFilePath();
    const bool address = platform::isAddress(FFileName) && !platform::isRegularFile(local);
    const QString absolute = address ? FFileName : local;
    if (!address && !platform::isRegularFile(absolute)) {
        loadError = QCoreApplication::translate("TdxMediaPlayer", "it is not a regular file");
        return E_FAIL;
    }
    // A name that is not UTF-8 too.
    const QByteArray path = address ? FFileName.toUtf8() : platform::encodeFileName(absolute);
    // The core may already be loading this file, started with the program
    // (a failed early load is tried again, for its reason); any other file
    // replaces that load.
    const bool continueEarly = earlyFile == absolute && load.phase() != Load::Failed;
    earlyFile.clear();
    rate = 1.0;
    volume = 100.0;
    if (continueEarly) {
        if (load.phase() == Load::Ahead) load.setPhase(Load::Waiting); // its progress so far holds
    } else {
        continueHeldHook(false); // the file held there is replaced
        // Each file starts afresh, as a newly built graph does (a fresh core
        // already is).
        setFlag(mpvname::Pause, true);
        setDouble(mpvname::Speed, 1.0);
        setDouble(mpvname::Volume, 100.0);
        setString(mpvname::AudioFilters, "");
        load.setPhase(Load::Idle);
        pump(); // whatever the previous file left in the queue
        load.begin(Load::Waiting, nextReplyId++);
        if (subtitleGivenUpId != 0) {
            heldLoad = path; // sent once mpv has answered for that file (the wait below)
        } else if (!sendLoad(path)) {
            load.setPhase(Load::Idle);
            return E_FAIL;
        }
    }
    FMediaControl = true; // the core holds the file from here on

    // Wait for the first frame without blocking the GUI thread: mpv's
    // wakeups drain its events here, and everything else (painting, timers,
    // input, the render-API output's frames) runs meanwhile, so Stop and Exit
    // work. A second load meanwhile is refused by its caller (Loading()).
    {
        platform::WaitFor wait(platform::Input::Handled);
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &timeout, [this] {
            // A subtitle read that has not answered in all this time is not
            // waited for again, or no later file would ever be sent.
            if (!heldLoad.isEmpty()) subtitleGivenUpId = 0;
            failLoad(
                QCoreApplication::translate("TdxMediaPlayer", "it did not answer within %1 seconds")
                    .arg(LoadTimeoutMs / 1000));
        });
        QTimer grace; // re-checks a load that waits only for its duration
        grace.setInterval(LoadState::DurationGraceMs / 4);
        QObject::connect(&grace, &QTimer::timeout, &grace, [this] { decideLoad(); });
        endLoadWait = wait.finisher();
        setWakeLoad(true);
        pump();
        if (load.phase() == Load::Waiting) {
            timeout.start(LoadTimeoutMs);
            grace.start();
            wait.run();
        }
        setWakeLoad(false);
        endLoadWait = nullptr;
        heldLoad.clear(); // a load given up before it was sent stays unsent
    }
    // The loop also ends when the application quits under it.
    const Load outcome = load.phase() == Load::Waiting ? Load::Cancelled : load.phase();
    load.setPhase(Load::Idle);
    if (outcome != Load::Ready) {
        if (outcome == Load::Cancelled) loadError.clear();
        return E_FAIL;
    }

    // Duration in the one time unit of this engine (100 ns). mpv knows no
    // negative durations, and a file without one (a stream) is not playable here.
    double seconds = 0;
    if (!getDouble(mpvname::Duration, seconds) || toUnits(seconds) == 0) {
        loadError = QCoreApplication::translate("TdxMediaPlayer", "it has no duration");
        return E_FAIL;
    }
    q->FFrameCount = toUnits(seconds);
    if (q->FFrameCount < 0) {
        state.NothingLoaded = true;
        q->FFrameCount = -q->FFrameCount;
    }

    FBasicAudio = exists(mpvname::CurrentAudioTrack);
    int64_t w = 0, h = 0;
    FVideoWindow = exists(mpvname::CurrentVideoTrack) && getInt(mpvname::DisplayWidth, w) &&
                   getInt(mpvname::DisplayHeight, h) && w > 0 && h > 0;

    // Attach the video window. The file already rests at its start: no seek.
    setCaption(texts::VideoLoaded);
    if (FVideoWindow) {
        state.VideoWidth = static_cast<int>(w) + FrameExtraWidth;
        state.VideoHeight = static_cast<int>(h) + FrameExtraHeight;
    }
    atStart = true;
    // Reads give the start until mpv reports a position of this file (a
    // report of the one before may still be the last one kept).
    seekTarget = 0;
    timePosStale = true;
    pump(); // drain what the load left, so mpv's wakeups resume

    state.NormalRate = 0.0;
    if (getDouble(mpvname::Speed, rate)) {
        state.NormalRate = rate;
        state.CurrentRate = rate;
    }
    return S_OK;
}

HRESULT TdxMediaPlayer::Play() {
    if (!d->FMediaControl || Loading()) return E_FAIL;
    const HRESULT hr = d->setFlag(mpvname::Pause, false) < 0 ? E_FAIL : S_OK;
    d->setPlaying(hr >= 0);
    d->atStart = false;
    d->state.Playing = true;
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
    d->state.Playing = false;
}

void TdxMediaPlayer::Pause() {
    if (!d->FMediaControl || Loading()) return;
    d->setFlag(mpvname::Pause, true);
    d->setPlaying(false);
    d->state.Playing = false;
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
    if (!FMediaControl || load.phase() == Load::Waiting) return E_FAIL;
    const double factor = state.SpeedFactor;
    double newRate = faster ? rate * factor : rate / factor;
    // Back from slow motion exactly to the speed it left (1.1 / 3 * 3 is not 1.1).
    if (faster && std::abs(newRate - state.NormalRate) < 1e-9) newRate = state.NormalRate;
    const HRESULT hr = setDouble(mpvname::Speed, newRate) < 0 ? E_FAIL : S_OK;
    if (hr >= 0) rate = newRate;
    state.CurrentRate = newRate;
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
    d->pump(); // mpv's reports so far: the position is the last one, never waited for
    position = d->seekPending || d->timePosStale ? d->seekTarget : toUnits(d->timePos);
    return S_OK;
}

HRESULT TdxMediaPlayer::SetPlayingPosition(int64_t position) {
    return d->seekTo(position, mpvname::SeekAbsoluteExact);
}

HRESULT TdxMediaPlayer::SetPlayingPositionFast(int64_t position) {
    return d->seekTo(position, mpvname::SeekAbsoluteKeyframes);
}

HRESULT TdxMediaPlayer::Impl::seekTo(int64_t position, const char* mode) {
    if (!FMediaControl || q->Loading()) return E_FAIL;
    ++q->FJumps;
    const int64_t target = std::max<int64_t>(0, position);
    // The start of a file that rests there is its first frame already.
    if (target <= 1 && atStart) {
        if (seekPending) seekTarget = target; // reads return what was asked
        return S_OK;
    }
    const QByteArray seconds = QByteArray::number(static_cast<double>(target) / 1e7, 'f', 7);
    const char* cmd[] = {mpvname::Seek, seconds.constData(), mode, nullptr};
    const uint64_t id = nextReplyId++;
    if (libmpv->command_async(mpv, id, cmd) < 0) return E_FAIL;
    seekPending = timePosStale = true;
    seekAccepted = false;
    seekReplyId = id;
    seekTarget = target;
    atStart = target <= 1 && !FPlaying;
    if (seekObserver) seekObserver(target);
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
    enginecore::preferRenderApi(on);
}
