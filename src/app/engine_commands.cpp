// Playing controls added beside the specified ones that set the engine
// itself: speed ([ ] Backspace), subtitle and audio delays (- = 0, F1 F2 F3),
// frame steps (, .), screenshots (U with subtitles, F12 without) and the
// decoder in use.
#include "app/main_window.h"
#include "app/player_state.h"
#include "editing/cut_list.h"
#include "engine/media_engine.h"
#include "playback/loudness.h"
#include "playback/play_texts.h"
#include "playback/screenshot_file.h"
#include "widgets/image_button.h"
#include "widgets/panel.h"
#include <QCoreApplication>

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <cmath>

namespace {
using TrackKind = TdxMediaPlayer::TrackKind;
// Passed with a plus sign to make a track later and a minus sign to make it earlier.
constexpr int DelayStepMs = 100;

// The guard for the commands below. The player pointer is tested first, so code that has passed
// this may use State().MediaPlayer without a test of its own. A file whose duration is still 0, or
// one being loaded, does not count as open.
bool filmOpen() {
    const PlayerState& s = State();
    return s.MediaPlayer && !s.NothingLoaded && s.DurationValue > 0 && !s.MediaPlayer->Loading();
}
} // namespace

void TMainForm::buildEngineMenu() {
    // tr() gets a variable here, which the tool that collects texts cannot read, so the captions
    // passed in are marked with QT_TRANSLATE_NOOP under this class's context. The key in a caption
    // is only text: no shortcut is set on the action.
    auto add = [this](QMenu* menu, const char* caption, const char* name, auto run) {
        QAction* a = menu->addAction(tr(caption));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    QMenu* speed = Menu1->addMenu(tr("Speed"));
    mFaster = add(speed, QT_TRANSLATE_NOOP("TMainForm", "Faster - ]"), "mFaster",
                  [this] { SpeedStep(1); });
    mSlower = add(speed, QT_TRANSLATE_NOOP("TMainForm", "Slower - ["), "mSlower",
                  [this] { SpeedStep(-1); });
    mNormalSpeed = add(speed, QT_TRANSLATE_NOOP("TMainForm", "Normal speed - Backspace"),
                       "mNormalSpeed", [this] { SpeedReset(); });
    QMenu* delays = Menu1->addMenu(tr("Delays"));
    mSubLater = add(delays, QT_TRANSLATE_NOOP("TMainForm", "Subtitles later - ="), "mSubLater",
                    [this] { DelayStep(TrackKind::Subtitle, DelayStepMs); });
    mSubEarlier = add(delays, QT_TRANSLATE_NOOP("TMainForm", "Subtitles earlier - -"),
                      "mSubEarlier", [this] { DelayStep(TrackKind::Subtitle, -DelayStepMs); });
    mSubInTime = add(delays, QT_TRANSLATE_NOOP("TMainForm", "Subtitles without delay - 0"),
                     "mSubInTime", [this] { DelayReset(TrackKind::Subtitle); });
    mAudioLater = add(delays, QT_TRANSLATE_NOOP("TMainForm", "Sound later - F2"), "mAudioLater",
                      [this] { DelayStep(TrackKind::Audio, DelayStepMs); });
    mAudioEarlier = add(delays, QT_TRANSLATE_NOOP("TMainForm", "Sound earlier - F1"),
                        "mAudioEarlier", [this] { DelayStep(TrackKind::Audio, -DelayStepMs); });
    mAudioInTime = add(delays, QT_TRANSLATE_NOOP("TMainForm", "Sound without delay - F3"),
                       "mAudioInTime", [this] { DelayReset(TrackKind::Audio); });
    mFrameForward = add(Menu1, QT_TRANSLATE_NOOP("TMainForm", "Frame forward - ."), "mFrameForward",
                        [this] { FrameStep(true); });
    mFrameBack = add(Menu1, QT_TRANSLATE_NOOP("TMainForm", "Frame back - ,"), "mFrameBack",
                     [this] { FrameStep(false); });
    mScreenshot = add(Menu1, QT_TRANSLATE_NOOP("TMainForm", "Screenshot - U"), "mScreenshot",
                      [this] { Screenshot(true); });
    mScreenshotPlain =
        add(Menu1, QT_TRANSLATE_NOOP("TMainForm", "Screenshot without subtitles - F12"),
            "mScreenshotPlain", [this] { Screenshot(false); });
}

// Steps from the rate in the state, so a rate of 0 or less gives no starting point and the command
// does nothing.
void TMainForm::SpeedStep(int direction) {
    PlayerState& s = State();
    if (!filmOpen() || s.NormalRate <= 0) return;
    SetSpeed(playback::nextSpeed(s.NormalRate, direction));
}

void TMainForm::SpeedReset() {
    if (filmOpen()) SetSpeed(1.0);
}

// A negative result from the player ends this without a message. The text is made from NormalRate
// as it stands after the call, not from the argument.
void TMainForm::SetSpeed(double speed) {
    PlayerState& s = State();
    if (!filmOpen() || s.MediaPlayer->SetNormalRate(speed) < 0) return;
    ShowBriefMessage(playback::speedText(s.NormalRate));
}

// Counts from the delay the player reports, not from a copy kept here: at 200 ms, one step earlier
// asks for 100.
void TMainForm::DelayStep(TdxMediaPlayer::TrackKind kind, int ms) {
    if (!filmOpen()) return;
    int now = 0;
    State().MediaPlayer->GetDelay(kind, now);
    SetDelay(kind, now + ms);
}

void TMainForm::DelayReset(TdxMediaPlayer::TrackKind kind) {
    if (filmOpen()) SetDelay(kind, 0);
}

// Relies on DelayStep and DelayReset having checked filmOpen(), since it uses the player directly.
// The limit is ten minutes either way, and ms itself is overwritten, so the message shows the
// limited value: 599950 + 100 is set and shown as 600000.
void TMainForm::SetDelay(TdxMediaPlayer::TrackKind kind, int ms) {
    ms = qBound(-600000, ms, 600000);
    if (State().MediaPlayer->SetDelay(kind, ms) < 0) return;
    ShowBriefMessage(
        playback::delayText(kind == TrackKind::Subtitle
                                ? QCoreApplication::translate("engine_commands", "Subtitle delay")
                                : QCoreApplication::translate("engine_commands", "Audio delay"),
                            ms));
}

// Steps one frame and then brings the bar and the time label to the place reached. A playing film
// is paused first and stays paused even when the step itself fails; in that case the bar and label
// are left alone.
void TMainForm::FrameStep(bool forward) {
    PlayerState& s = State();
    if (!filmOpen()) return;
    if (s.Playing) {
        s.MediaPlayer->Pause();
        pl->setEnabled(false);
    }
    int64_t landed = 0;
    if (s.MediaPlayer->FrameStep(forward, landed) < 0) return;
    // In edited playback the frame reached may not be the one to stop at, so the cut list decides.
    // The extra seek is made only when its answer differs, and landed takes the new position so
    // that the bar below is drawn for it.
    if (s.EditedPlayback) {
        const int64_t to =
            editing::frameStepLanding(s.CutPositions, s.CutTotal, landed, forward, s.DurationValue);
        if (to != landed) {
            EditedSeek(to);
            landed = to;
        }
    }
    // The bar keeps at least 3 pixels, also at the very start where the computed width can be
    // smaller.
    Panel3->resize(qMax(3, ProgressWidth(s.SeekBarWidth, s.DurationValue, landed)),
                   Panel3->height());
    UpdateTimeLabel();
}

void TMainForm::Screenshot(bool subtitles) {
    PlayerState& s = State();
    if (!filmOpen()) return;
    // Read before the picture is taken; it goes into the file name.
    int64_t at = 0;
    s.MediaPlayer->GetPlayingPosition(at);
    const QImage frame = s.MediaPlayer->Screenshot(subtitles);
    if (frame.isNull()) {
        ShowBriefMessage(QCoreApplication::translate("engine_commands", "No picture to save"));
        return;
    }
    const QString folder = m_settings.screenshotFolder.isEmpty()
                               ? playback::defaultScreenshotFolder()
                               : m_settings.screenshotFolder;
    const playback::ScreenshotResult r = playback::saveScreenshot(
        folder, playback::screenshotName(s.OpenFileName, at, m_settings.screenshotFormat), frame,
        m_settings.screenshotFormat);
    // Overwritten by each attempt that had a picture, so a result without a path clears the
    // previous one. Such a result also keeps its message up longer, 6000 against 2500.
    LastScreenshot = r.path;
    ShowBriefMessage(r.message, r.path.isEmpty() ? 6000 : 2500);
}

// An empty name or "no" is shown as software decoding; another name is appended as it comes, so
// "vaapi" gives "Decoding: vaapi". A report that arrives while the film is still loading is
// dropped by filmOpen().
void TMainForm::DecoderChanged(const QString& decoder) {
    if (!filmOpen()) return;
    ShowBriefMessage(decoder.isEmpty() || decoder == QLatin1String("no")
                         ? QCoreApplication::translate("engine_commands", "Decoding: software")
                         : QCoreApplication::translate("engine_commands", "Decoding: ") + decoder);
}
