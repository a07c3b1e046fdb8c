#include "engine/early_start.h"

#include "engine/engine_impl.h"
#include "engine/mpv_library.h"
#include "engine/mpv_names.h"
#include "platform/file_names.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

using mpvlib::libmpv;

namespace {
std::unique_ptr<EarlyStart> earlyStart;
} // namespace

enginecore::Output EarlyStart::choose(enginecore::Output o) {
    std::lock_guard guard(lock);
    if (!output) output = o;
    decided.notify_all();
    return *output;
}

std::optional<enginecore::Output> EarlyStart::awaitOutput() {
    std::unique_lock guard(lock);
    decided.wait(guard, [this] { return output || cancelled; });
    return cancelled ? std::nullopt : output;
}

EarlyStart::~EarlyStart() {
    {
        std::lock_guard guard(lock);
        cancelled = !output;
        decided.notify_all();
    }
    join();
    if (core) libmpv->terminate_destroy(core);
}

std::unique_ptr<EarlyStart> EarlyStart::take() {
    return std::move(earlyStart);
}

void TdxMediaPlayer::StartEarly(const QString& fileName) {
    if (earlyStart) return;
    const QString absolute = QFileInfo(fileName).absoluteFilePath();
    if (!platform::isRegularFile(absolute)) return; // the open routine says why
    auto e = std::make_unique<EarlyStart>();
    e->fileName = absolute;
    EarlyStart* start = e.get();
    e->worker = std::thread([start, path = platform::encodeFileName(absolute)] {
        start->core = enginecore::createCore(mpvname::LogWarn);
        if (start->core) {
            // The file is opened while the output is still unknown: the
            // hook holds mpv before it would make any output.
            enginecore::addPreloadedHook(start->core);
            const char* cmd[] = {mpvname::LoadFile, path.constData(), mpvname::LoadReplace,
                                 nullptr};
            start->loading = libmpv->command_async(start->core, EarlyStart::LoadReplyId, cmd) >= 0;
        }
        const std::optional<enginecore::Output> output = start->awaitOutput();
        if (start->core && output) enginecore::setOutput(start->core, *output);
    });
    earlyStart = std::move(e);
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) EarlyPlatformKnown();
}

void TdxMediaPlayer::EarlyPlatformKnown() {
    if (earlyStart) earlyStart->choose(enginecore::chooseOutput(true));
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
    load.begin(LoadState::Phase::Ahead, EarlyStart::LoadReplyId);
    setWakeLoad(true);
    pump();
}
