#include "engine/core_setup.h"
#include <QCoreApplication>

#include "engine/engine_impl.h"
#include "engine/mpv_library.h"
#include "engine/mpv_names.h"
#include "engine/video_output.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QtGlobal>
#include <atomic>

using mpvlib::libmpv;

namespace enginecore {

namespace {
std::atomic<bool> renderApiPreferred{false};
} // namespace

Output chooseOutput(bool hasPanel) {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || !hasPanel) return Output::None;
    if (platform == QLatin1String("xcb") && !renderApiPreferred) return Output::NativeWindow;
    return Output::RenderApi;
}

void preferRenderApi(bool on) {
    renderApiPreferred = on;
}

bool setOption(mpv_handle* mpv, const char* name, const char* value) {
    const int error = libmpv->set_option_string(mpv, name, value);
    if (error >= 0) return true;
    qWarning("media engine: mpv refused the option %s=%s (%s)", name, value,
             libmpv->error_string(error));
    return false;
}

bool ytDlpInstalled() {
    static const bool found = !QStandardPaths::findExecutable(QStringLiteral("yt-dlp")).isEmpty();
    return found;
}

mpv_handle* createCore(const char* logLevel) {
    using namespace mpvname;
    if (!mpvlib::api()) return nullptr; // the library is not there
    mpv_handle* mpv = libmpv->create();
    if (!mpv) return nullptr;
    // Without a working sound output a film plays silently instead of
    // losing its sound stream (and a sound-only file everything).
    setOption(mpv, AudioFallbackToNull, Yes);
    setOption(mpv, KeepOpen, Yes);
    setOption(mpv, HrSeek, Yes);
    setOption(mpv, Idle, Yes);
    setOption(mpv, Pause, Yes); // every file opens paused at its start
    setOption(mpv, Config, No);
    setOption(mpv, SubAuto, No);
    // Pages of video sites play through yt-dlp, when it is installed; without
    // it mpv's hook would only fail on every address, and its script is not run.
    setOption(mpv, Ytdl, ytDlpInstalled() ? Yes : No);
    setOption(mpv, LoadScripts, No);
    setOption(mpv, Osc, No);
    // Without them no Lua script runs: mpv loads no scripting state or
    // fonts at start and takes the first file at once, where it would wait
    // for the scripts to be ready.
    setOption(mpv, LoadStatsOverlay, No);
    setOption(mpv, LoadOsdConsole, No);
    setOption(mpv, LoadAutoProfiles, No);
    setOption(mpv, OsdLevel, "0");
    setOption(mpv, InputDefaultBindings, No);
    setOption(mpv, InputVoKeyboard, No);
    // mpv's window must leave the pointer and its buttons to the main
    // window (drag, menu, double click, the hidden pointer in full screen).
    setOption(mpv, InputCursor, No);
    setOption(mpv, CursorAutohide, No);
    setOption(mpv, AudioClientName, "Kavelo");
    // Set before any file reaches the core, whatever output it gets later:
    // mpv never picks a file's cover art as its picture (an audio file plays
    // without video, so no output is made for it, and mpv never opens a
    // window of its own for one), and never opens a window with no video.
    setOption(mpv, AudioDisplay, No);
    setOption(mpv, CoverArtAuto, No);
    setOption(mpv, ForceWindow, No);
    if (const int error = libmpv->initialize(mpv); error < 0) {
        qWarning("media engine: mpv could not start (%s)", libmpv->error_string(error));
        libmpv->terminate_destroy(mpv);
        return nullptr;
    }
    if (const int error = libmpv->request_log_messages(mpv, logLevel); error < 0)
        qWarning("media engine: mpv keeps its log to itself (%s)", libmpv->error_string(error));
    // Without these a load never learns its duration, and an end is never told.
    if (libmpv->observe_property(mpv, EofObserverId, EofReached, MPV_FORMAT_FLAG) < 0 ||
        libmpv->observe_property(mpv, DurationObserverId, Duration, MPV_FORMAT_DOUBLE) < 0)
        qWarning("media engine: mpv refused to report the end or the duration of a file");
    const struct {
        uint64_t id;
        const char* name;
        mpv_format format;
    } reported[] = {{TrackListObserverId, TrackList, MPV_FORMAT_STRING},
                    {ChapterListObserverId, ChapterList, MPV_FORMAT_STRING},
                    {MetadataObserverId, Metadata, MPV_FORMAT_STRING},
                    {TimePosObserverId, TimePos, MPV_FORMAT_DOUBLE},
                    {AudioIdObserverId, CurrentAudioTrack, MPV_FORMAT_INT64},
                    {SubtitleIdObserverId, CurrentSubtitleTrack, MPV_FORMAT_INT64}};
    for (const auto& r : reported)
        if (libmpv->observe_property(mpv, r.id, r.name, r.format) < 0)
            qWarning("media engine: mpv refused to report %s", r.name);
    return mpv;
}

void setOutput(mpv_handle* mpv, Output output) {
    using namespace mpvname;
    // Without a display (the offscreen platform of the tests) nothing is
    // drawn or heard, but files load, play, seek and end the same way.
    switch (output) {
    case Output::None:
        setOption(mpv, Vo, VoNone);
        setOption(mpv, Ao, AoNone);
        break;
    case Output::NativeWindow:
        setOption(mpv, Vo, VoOwn);
        // A machine without a GPU still shows the picture (Mesa's
        // software OpenGL), as the render-API output does.
        setOption(mpv, GpuSoftware, Yes);
        break;
    case Output::RenderApi:
        setOption(mpv, Vo, VoRender);
        break;
    }
}

void addPreloadedHook(mpv_handle* mpv) {
    if (libmpv->hook_add(mpv, PreloadedHookId, mpvname::PreloadedHook, 0) < 0)
        qWarning("media engine: mpv refused the preloaded hook; a film may open its own window");
}

} // namespace enginecore

// The engine's side of its core: made at the first load, and the video
// output made when mpv first asks for one.

// The player core is made at the first load: a program that is only started
// (or only shows photos) pays neither its memory nor its start-up.
bool TdxMediaPlayer::Impl::ensureCore() {
    if (mpv) return true;
    if (coreFailed) return false;
    mpv = enginecore::createCore(logLevel.constData());
    coreFailed = mpv == nullptr;
    if (coreFailed) return false;
    enginecore::setOutput(mpv, output);
    if (output != Output::None) enginecore::addPreloadedHook(mpv);
    attachCore();
    return true;
}

void TdxMediaPlayer::Impl::attachCore() {
    setString(mpvname::Hwdec,
              TdxMediaPlayer::HardwareDecoding() ? mpvname::HwdecSafe : mpvname::No);
    waker.onWake = [this] { pump(); };
    libmpv->set_wakeup_callback(mpv, &Impl::onWakeup, this);
}

// mpv has opened a file and waits before it makes decoders and outputs: a
// file with video gets its window now, whichever load it belongs to, so
// that mpv never opens a window of its own.
void TdxMediaPlayer::Impl::preloaded(const mpv_event* ev) {
    auto* h = static_cast<const mpv_event_hook*>(ev->data);
    const bool video = ev->reply_userdata == enginecore::PreloadedHookId && hasVideoTrack();
    if (video && output == Output::RenderApi && !(this->video && this->video->ready()) &&
        !renderOutputCanBeMade()) {
        continueHeldHook(false); // one held at a time: mpv has left the older file
        heldHook = h->id;
        heldHookPoll.start();
        return;
    }
    if (video && !prepareOutput())
        loadError = QCoreApplication::translate("core_setup", "the video output could not be made");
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
        loadError = QCoreApplication::translate("core_setup", "the video output could not be made");
    libmpv->hook_continue(mpv, std::exchange(heldHook, 0));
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
            if (!enginecore::setOption(mpv, mpvname::Wid, wid.constData())) return false;
        }
        return true;
    case Output::RenderApi:
        return prepareRenderOutput();
    }
    return true;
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
