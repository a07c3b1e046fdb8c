// Rewind, slow motion, seeking, progress, loudness and next/previous clip.
#include "app/main_window.h"
#include "app/player_state.h"
#include "engine/media_engine.h"
#include "platform/wait_for.h"
#include "playback/loudness.h"
#include "widgets/image_button.h"
#include "widgets/panel.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

void TMainForm::CommandWait(int ms) {
    QElapsedTimer t;
    t.start();
    m_wait = {m_pressKey, true, m_pressStamp, 0};
    // The window paints on; keys stay queued until the wait is over, so no other
    // command runs in the middle of the one waiting.
    platform::holdFor(ms);
    m_wait.running = false;
    m_wait.length = ulong(t.elapsed());
    for (std::unique_ptr<QKeyEvent>& e : std::exchange(m_pressesInWait, {}))
        QCoreApplication::postEvent(this, e.release());
}

bool TMainForm::PressedDuringWait(const QKeyEvent& e) const {
    // Only a held key's repeats are one with the wait; a second press made
    // on purpose (L twice a quarter second apart) rewinds a second time.
    if (m_wait.key == 0 || e.key() != m_wait.key || !e.isAutoRepeat()) return false;
    if (m_wait.running) return true;
    // Presses queued while the wait held input back come now; their time
    // tells them from a press made after it (unsigned: the clock wraps).
    return m_wait.startStamp != 0 && e.timestamp() != 0 &&
           e.timestamp() - m_wait.startStamp <= m_wait.length;
}

void TMainForm::plClick() {
    if (pp->isEnabled()) mpnv1Click();
}

void TMainForm::mpnv1Click() {
    PlayerState& s = State();
    if (!pp->isEnabled() || !s.MediaPlayer) return;
    TdxMediaPlayer* const player = s.MediaPlayer;
    const uint64_t jumps = player->JumpCount();
    s.MediaPlayer->GetPlayingPosition(s.RewindMark);
    CommandWait(500);
    // A jump during the wait (the desktop's media controls, the seek bar, a
    // new file) is not what played in it: the rewind gives way, and the jump
    // lands where it asked.
    if (s.MediaPlayer != player || player->JumpCount() != jumps) return;
    s.MediaPlayer->GetPlayingPosition(s.RewindTarget);
    s.RewindMark = s.RewindTarget - s.RewindMark;
    if (s.RewindMark == 0) return;
    s.RewindMark = s.RewindMark * 20;
    s.RewindTarget = s.RewindTarget - s.RewindMark;
    s.MediaPlayer->SetPlayingPosition(s.RewindTarget);
}

void TMainForm::pxClick() {
    PlayerState& s = State();
    if (s.NormalRate == 0.0 || !s.MediaPlayer) return;
    if (s.NormalRate == s.CurrentRate) {
        s.MediaPlayer->Slower();
        Timer7->start();
    } else if (s.CurrentRate < s.NormalRate) {
        s.MediaPlayer->Faster();
        Timer7->stop();
        CommandWait(500);
        Shape1->hide();
    }
}

void TMainForm::Timer7Timer() {
    Shape1->setVisible(!Shape1->isVisible());
}

void TMainForm::mskvClick(int factor) {
    PlayerState& s = State();
    const QString name = QStringLiteral("mskv%1").arg(factor);
    if (s.NormalRate == 0.0) {
        // The check mark stays where it was.
        for (QAction* a : mskvGroup->actions())
            a->setChecked(a->objectName() == QStringLiteral("mskv%1").arg(s.SpeedFactor));
        return;
    }
    if (s.NormalRate != s.CurrentRate) pxClick();
    s.SpeedFactor = uint8_t(factor);
    for (QAction* a : mskvGroup->actions())
        a->setChecked(a->objectName() == name);
}

void TMainForm::Image2MouseDown(int x) {
    PlayerState& s = State();
    if (x == 0 || s.NothingLoaded || !s.MediaPlayer) return;
    const long long target = SeekTarget(s.DurationValue, Panel1->width(), x);
    if (s.EditedPlayback)
        EditedSeek(target); // a target inside a fragment plays from its end
    else
        s.MediaPlayer->SetPlayingPosition(target);
    Panel3->resize(x, Panel3->height());
}

void TMainForm::Timer3Timer() {
    PlayerState& s = State();
    if (!s.MediaPlayer) return;
    if (s.MediaPlayer->GetPlayingPosition(s.PlayPosition) == S_OK && s.PlayPosition != 0 &&
        s.DurationValue != 0)
        Panel3->resize(ProgressWidth(s.SeekBarWidth, s.DurationValue, s.PlayPosition),
                       Panel3->height());
}

void TMainForm::SendLoudness() {
    if (State().MediaPlayer) State().MediaPlayer->SetVolume(Nearest(State().Loudness));
}

void TMainForm::Image4MouseDown(int x) {
    if (x <= 0) return;
    x = qMin(x, LoudnessBarWidth);
    State().Loudness = LoudnessForWidth(x);
    SendLoudness();
    Panel5->resize(x, Panel5->height());
}

void TMainForm::LoudnessDown() {
    const LoudnessStep st = LoudnessDownStep(Panel5->width(), State().Loudness);
    State().Loudness = st.loudness;
    SendLoudness();
    Panel5->resize(st.width, Panel5->height());
}

void TMainForm::LoudnessUp() {
    const LoudnessStep st = LoudnessUpStep(Panel5->width(), State().Loudness);
    State().Loudness = st.loudness;
    if (st.send) SendLoudness();
    Panel5->resize(st.width, Panel5->height());
}

void TMainForm::w1Click() {
    PlayerState& s = State();
    if (!(s.ListPlaying && s.DurationValue != 0 && s.ListCount > 1 && s.ListIndex < s.ListCount))
        return;
    s.MediaPlayer->Stop();
    Timer3->stop();
    Panel3->resize(3, Panel3->height());
    poClick();
}

void TMainForm::q1Click() {
    PlayerState& s = State();
    if (!(s.ListPlaying && s.DurationValue != 0 && s.ListCount > 1 && s.ListIndex > 1)) return;
    s.MediaPlayer->Stop();
    s.ListIndex = s.ListIndex - 2;
    s.ListStepBack = true;
    Timer3->stop();
    Panel3->resize(3, Panel3->height());
    poClick();
}
