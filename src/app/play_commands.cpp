// Playing controls added beside the specified ones: jumps both ways (Home,
// End, Page Up, Page Down), the time on the file-name line and over the film
// in full screen, going on where a film was left (I), and the settings window
// (F5) with the two popup items that turn hardware decoding and the
// remembered places off.
#include "app/main_window.h"
#include "app/player_state.h"
#include "app/seek_previews.h"
#include "app/settings_window.h"
#include "engine/media_engine.h"
#include "platform/dialogs.h"
#include "playback/loudness.h"
#include "playback/play_texts.h"
#include "resume/continue_points.h"
#include "widgets/panel.h"
#include <QCoreApplication>

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <cmath>

namespace {
// Positions and durations count ten million units to the second, so a ten-second jump moves the
// position by 100'000'000.
constexpr int64_t UnitsPerSecond = 10'000'000;
// After the last press of a held jump key, the keyframe seek is made exact.
constexpr int JumpSettleMs = 250;
// Counted from the last call of ShowFullScreenBar, since each call starts the timer again.
constexpr int FullScreenBarMs = 3000;
constexpr int ContinueOfferMs = 6000;
// Places this close to the start or the end are not worth going on from.
constexpr int64_t ContinueMargin = 10 * UnitsPerSecond;

// The gate before the film's position is read or moved. It asks for a known length as well as a
// loaded film, because the jumps clamp to DurationValue and the progress fill is computed from it.
// The null test has to come first.
bool filmOpen() {
    const PlayerState& s = State();
    return s.MediaPlayer && !s.NothingLoaded && s.DurationValue > 0 && !s.MediaPlayer->Loading();
}

QString settingsPath() {
    return DataPath(playback::SettingsFileName);
}

resume::ContinueFile continueFile() {
    return {DataPath(resume::ContinueFileName)};
}

// Turns a loudness of -5000..0 into the fill width of the loudness bar, 1 to 81 pixels. The start
// value -50 gives 81 * 0.99 = 80.19, so 80; -5000 gives 0 and is raised to 1.
int loudnessWidth(double loudness) {
    return qBound(1, qRound(81 * (1 + loudness / 5000)), 81);
}
} // namespace

// Makes the menu items, the time label and the timers the rest of the class uses. Menu1, Label1,
// panelVideo and m_seekPreviews must exist before the call, and LoadSettings may only follow it,
// since it ticks items made here.
void TMainForm::buildPlayMenu() {
    // The captions come in only marked for translation; tr() looks them up here, so each must stay
    // wrapped in QT_TRANSLATE_NOOP with the TMainForm context.
    auto add = [this](QMenu* menu, const char* caption, const char* name,
                      void (TMainForm::*run)()) {
        QAction* a = menu->addAction(tr(caption));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    QMenu* jumps = Menu1->addMenu(tr("Jumps"));
    mBack10 = add(jumps, QT_TRANSLATE_NOOP("TMainForm", "Back 10 seconds - Home"), "mBack10",
                  &TMainForm::JumpShortBack);
    mForward10 = add(jumps, QT_TRANSLATE_NOOP("TMainForm", "Forward 10 seconds - End"),
                     "mForward10", &TMainForm::JumpShortForward);
    mBack60 = add(jumps, QT_TRANSLATE_NOOP("TMainForm", "Back 1 minute - Page Up"), "mBack60",
                  &TMainForm::JumpLongBack);
    mForward60 = add(jumps, QT_TRANSLATE_NOOP("TMainForm", "Forward 1 minute - Page Down"),
                     "mForward60", &TMainForm::JumpLongForward);
    mContinue = add(Menu1, QT_TRANSLATE_NOOP("TMainForm", "Continue where I stopped - I"),
                    "mContinue", &TMainForm::ContinueClick);
    mLoop =
        add(Menu1, QT_TRANSLATE_NOOP("TMainForm", "A-B loop - D"), "mLoop", &TMainForm::LoopClick);
    mRememberPlaces =
        Menu1->addAction(QCoreApplication::translate("play_commands", "Remember where films stop"));
    mRememberPlaces->setObjectName(QStringLiteral("mRememberPlaces"));
    mRememberPlaces->setCheckable(true);
    // toggled also fires when code changes the tick, which is why LoadSettings and ChangeSettings
    // block the signals of these items while they set them.
    connect(mRememberPlaces, &QAction::toggled, this, [this](bool on) {
        playback::PlayerSettings s = m_settings;
        s.continuePoints = on;
        ChangeSettings(s);
    });
    mHardwareDecoding =
        Menu1->addAction(QCoreApplication::translate("play_commands", "Hardware decoding"));
    mHardwareDecoding->setObjectName(QStringLiteral("mHardwareDecoding"));
    mHardwareDecoding->setCheckable(true);
    connect(mHardwareDecoding, &QAction::toggled, this, [this](bool on) {
        playback::PlayerSettings s = m_settings;
        s.hardwareDecoding = on;
        ChangeSettings(s);
    });
    mSettings = add(Menu1, QT_TRANSLATE_NOOP("TMainForm", "Settings - F5"), "mSettings",
                    &TMainForm::SettingsClick);
    // The seek previews' own popup item keeps the same setting.
    connect(m_seekPreviews->menuAction(), &QAction::toggled, this, [this](bool on) {
        // SeekPreviews::setEnabled ticks this item too. LoadSettings and ChangeSettings update
        // m_settings before they call it, so the echo finds equal values and ends here without
        // storing the file again.
        if (m_settings.seekPreviews == on) return;
        playback::PlayerSettings s = m_settings;
        s.seekPreviews = on;
        ChangeSettings(s);
    });
    buildEngineMenu();

    TimeLabel = new QLabel(this);
    TimeLabel->setObjectName(QStringLiteral("TimeLabel"));
    TimeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TimeLabel->setPalette(Label1->palette());
    TimeLabel->stackUnder(panelVideo); // covered with the file name while the panel is hidden
    TimeLabel->hide();

    m_jumpSettle = new QTimer(this);
    m_jumpSettle->setSingleShot(true);
    m_jumpSettle->setInterval(JumpSettleMs);
    connect(m_jumpSettle, &QTimer::timeout, this, [this] {
        // The flag is read before the jump is cleared. Only a keyframe seek needs the second,
        // exact one; a jump in edited playback has left fast false. With active off, the label
        // goes back to the player's own position.
        const bool fast = m_jump.fast;
        m_jump.active = m_jump.fast = false;
        if (fast && filmOpen()) State().MediaPlayer->SetPlayingPosition(m_jump.target);
        UpdateTimeLabel();
    });
    m_timeTimer = new QTimer(this);
    m_timeTimer->setInterval(500);
    m_timeTimer->start();
    connect(m_timeTimer, &QTimer::timeout, this, &TMainForm::UpdateTimeLabel);
    // Runs only while a loop is complete: LoopClick starts it and clearLoop stops it. At 40 ms a
    // turn, playing can pass the loop's end by about that much before it goes back.
    m_loopTimer = new QTimer(this);
    m_loopTimer->setInterval(40);
    connect(m_loopTimer, &QTimer::timeout, this, [this] {
        PlayerState& s = State();
        int64_t at = 0;
        // A film closed or being loaded ends the loop, so its two places are not applied to the
        // next film.
        if (!filmOpen() || m_loop.stage != 2) {
            clearLoop();
            return;
        }
        if (s.MediaPlayer->GetPlayingPosition(at) == S_OK && at >= m_loop.b)
            s.MediaPlayer->SetPlayingPosition(m_loop.a);
    });
    m_fullScreenBar = new QTimer(this);
    m_fullScreenBar->setSingleShot(true);
    m_fullScreenBar->setInterval(FullScreenBarMs);
    connect(m_fullScreenBar, &QTimer::timeout, this, &TMainForm::HideFullScreenBar);
    // The pointer is watched rather than its events: over the video its moves
    // go to mpv's own window.
    m_pointerWatch = new QTimer(this);
    m_pointerWatch->setInterval(200);
    m_pointerWatch->start();
    connect(m_pointerWatch, &QTimer::timeout, this, [this] {
        const QPoint at = QCursor::pos();
        // The place is noted in a window too, so entering full screen with a resting pointer does
        // not bring the bar up; only a move after that does.
        if (at == m_pointerAt) return;
        m_pointerAt = at;
        if (State().FullScreen && isActiveWindow()) ShowFullScreenBar();
    });
}

// Reads the settings file and brings the menu ticks, the seek previews, the decoder choice and the
// loudness into line with it. It does not go through ChangeSettings, so nothing is written back.
void TMainForm::LoadSettings() {
    m_settings = playback::loadSettings(settingsPath());
    for (QAction* a : {mRememberPlaces, mHardwareDecoding})
        a->blockSignals(true);
    mRememberPlaces->setChecked(m_settings.continuePoints);
    mHardwareDecoding->setChecked(m_settings.hardwareDecoding);
    for (QAction* a : {mRememberPlaces, mHardwareDecoding})
        a->blockSignals(false);
    m_seekPreviews->setEnabled(m_settings.seekPreviews);
    TdxMediaPlayer::SetHardwareDecodingDefault(m_settings.hardwareDecoding);
    // The line above sets a default that needs no player; one that already exists has to be told
    // by itself.
    if (State().MediaPlayer) State().MediaPlayer->SetHardwareDecoding(m_settings.hardwareDecoding);
    if (m_settings.keepLoudness) {
        State().Loudness = m_settings.loudness;
        Panel5->resize(loudnessWidth(m_settings.loudness), Panel5->height());
    }
}

// Loudness is a real number in the state but is compared and kept as a whole one, halves going to
// the even neighbour: -1234.5 is kept as -1234. A change that rounds to the kept value writes no
// file.
void TMainForm::KeepLoudness() {
    if (!m_settings.keepLoudness || m_settings.loudness == Nearest(State().Loudness)) return;
    playback::PlayerSettings s = m_settings;
    s.loudness = Nearest(State().Loudness);
    ChangeSettings(s);
}

// The one way a changed setting takes effect, whether it comes from the popup menu, the settings
// window or KeepLoudness. Callers pass a full copy of m_settings with their change made in it.
void TMainForm::ChangeSettings(const playback::PlayerSettings& s) {
    // Besides sparing a write, this ends the round trip when a control updated below reports the
    // same settings back. For that, m_settings must be assigned before the controls are touched.
    if (s == m_settings) return;
    m_settings = s;
    for (QAction* a : {mRememberPlaces, mHardwareDecoding})
        a->blockSignals(true);
    mRememberPlaces->setChecked(s.continuePoints);
    mHardwareDecoding->setChecked(s.hardwareDecoding);
    for (QAction* a : {mRememberPlaces, mHardwareDecoding})
        a->blockSignals(false);
    if (SettingsWindow) SettingsWindow->setSettings(s);
    if (!s.continuePoints) m_continueAt = -1;
    if (m_seekPreviews->enabled() != s.seekPreviews) m_seekPreviews->setEnabled(s.seekPreviews);
    if (State().MediaPlayer) State().MediaPlayer->SetHardwareDecoding(s.hardwareDecoding);
    // The new settings are already in force here. If the file cannot be written they still hold
    // until the program ends, and the user is told why they will not be kept.
    if (const records::IoStatus st = playback::storeSettings(settingsPath(), s); !st)
        ShowBriefMessage(
            QCoreApplication::translate("play_commands", "The settings cannot be kept: ") +
            st.message);
}

// At most one settings window exists at a time; a second F5 brings the open one to the front.
void TMainForm::SettingsClick() {
    if (SettingsWindow) {
        SettingsWindow->raise();
        SettingsWindow->activateWindow();
        return;
    }
    SettingsWindow = new TSettingsWindow(m_settings, this);
    connect(SettingsWindow, &TSettingsWindow::changed, this, &TMainForm::ChangeSettings);
    // Without this the pointer would outlive the window, and the next F5 or ChangeSettings would
    // use a deleted object.
    connect(SettingsWindow, &QObject::destroyed, this, [this] { SettingsWindow = nullptr; });
    SettingsWindow->show();
}

// Adds up quick presses. While a jump is pending, the next one starts from its target and not from
// the player's position, which may still lag behind: three 10-second presses at 100 s aim at 110,
// 120 and 130 s.
void TMainForm::JumpBy(int seconds) {
    PlayerState& s = State();
    if (!filmOpen()) return;
    int64_t from = m_jump.target;
    // The position is asked for only when no jump is pending; otherwise from keeps the pending
    // target. If the player cannot say where it is, nothing is moved.
    if (!m_jump.active && s.MediaPlayer->GetPlayingPosition(from) < 0) return;
    // Clamped to the film: back 10 seconds from 4 s lands on 0, and a jump past the end lands on
    // DurationValue.
    const int64_t target = qBound<int64_t>(0, from + seconds * UnitsPerSecond, s.DurationValue);
    m_jump.active = true;
    m_jump.target = target;
    if (s.EditedPlayback) {
        EditedSeek(target); // a target inside a left-out fragment plays from its end
        m_jump.fast = false;
    } else {
        // The keyframe first, as fast as mpv's own arrow keys; the exact
        // frame follows once no press has come for a moment.
        s.MediaPlayer->SetPlayingPositionFast(target);
        m_jump.fast = true;
    }
    // Each press starts the wait again, so a held key leads to one exact seek after the last
    // press, not one for each repeat.
    m_jumpSettle->start();
    // The fill is moved at once to where the jump is going, and is never narrower than 3 pixels.
    Panel3->resize(qMax(3, ProgressWidth(s.SeekBarWidth, s.DurationValue, target)),
                   Panel3->height());
    UpdateTimeLabel();
}

// The four jump commands read their length from the settings at the press, so a change in the
// settings window counts from the next press.
void TMainForm::JumpShortBack() {
    JumpBy(-m_settings.shortJumpSeconds);
}
void TMainForm::JumpShortForward() {
    JumpBy(m_settings.shortJumpSeconds);
}
void TMainForm::JumpLongBack() {
    JumpBy(-m_settings.longJumpSeconds);
}
void TMainForm::JumpLongForward() {
    JumpBy(m_settings.longJumpSeconds);
}

// Called twice a second by m_timeTimer, and directly after a jump or when the bar appears. It also
// notices a change of decoder, as this is the regular look at the player.
void TMainForm::UpdateTimeLabel() {
    PlayerState& s = State();
    if (!filmOpen()) {
        TimeLabel->hide();
        return;
    }
    int64_t position = 0;
    // A pending jump shows its target, so the time does not fall back to the old position between
    // presses.
    if (m_jump.active)
        position = m_jump.target;
    else if (s.MediaPlayer->GetPlayingPosition(position) < 0)
        return;
    TimeLabel->setText(playback::positionText(position, s.DurationValue));
    const QString decoder = s.MediaPlayer->HardwareDecoder();
    // An empty answer is passed over. The first answer is only noted when it is "no"; any other
    // first answer, and every later change, goes to DecoderChanged.
    if (!decoder.isEmpty() && decoder != m_decoder) {
        const bool first = m_decoder.isEmpty();
        m_decoder = decoder;
        if (!first || decoder != QLatin1String("no")) DecoderChanged(decoder);
    }
    // In full screen it shows only with the bar; otherwise with the panel.
    if (s.PanelHidden && !s.FullScreen) {
        TimeLabel->hide();
    } else if (!s.FullScreen) {
        placeTimeLabel();
        TimeLabel->show();
    }
}

// The width is measured on a full-length sample text, not on the current time, so the label does
// not shift as the digits change. It takes at most half the window.
void TMainForm::placeTimeLabel() {
    const int w =
        qMin(width() / 2,
             TimeLabel->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00 / 00:00:00")) + 8);
    if (State().FullScreen) {
        TimeLabel->setGeometry(Panel2->x() + Panel2->width() - w, Panel2->y() - 22, w, 20);
        return;
    }
    // Undoes what ShowFullScreenBar did to the label: the black background, the changed palette
    // and the raised place in the stack.
    TimeLabel->setAutoFillBackground(false);
    TimeLabel->setPalette(Label1->palette());
    TimeLabel->stackUnder(panelVideo);
    TimeLabel->setGeometry(width() - 4 - w, height() - 22, w, 20);
    // The file name gets what the time leaves. With a window 800 wide and w = 140 it runs from 4
    // to 652, and the time starts at 656.
    Label1->setGeometry(4, height() - 22, qMax(0, width() - 12 - w), 20);
}

// Called on each pointer move seen in full screen; every call puts off the hiding by another
// FullScreenBarMs. The time is shown only with a film open, the bar in any case.
void TMainForm::ShowFullScreenBar() {
    PlayerState& s = State();
    if (!s.FullScreen) return;
    // Over mpv's own window only a window of its own is seen.
    for (QWidget* w : {static_cast<QWidget*>(Panel2), static_cast<QWidget*>(TimeLabel)})
        w->setAttribute(Qt::WA_NativeWindow);
    Panel2->move((width() - Panel2->width()) / 2, height() - Panel2->height() - 2);
    Panel2->show();
    Panel2->raise();
    if (filmOpen()) {
        UpdateTimeLabel();
        placeTimeLabel();
        TimeLabel->setAutoFillBackground(true);
        QPalette p = TimeLabel->palette();
        p.setColor(QPalette::Window, Qt::black);
        TimeLabel->setPalette(p);
        TimeLabel->show();
        TimeLabel->raise();
    }
    m_fullScreenBar->start();
}

// Does nothing outside full screen, where hiding Panel2 would take the controls out of the normal
// window.
void TMainForm::HideFullScreenBar() {
    if (!State().FullScreen) return;
    Panel2->hide();
    TimeLabel->hide();
}

// Unlike HideFullScreenBar it does not ask for the mode and also stops the timer. Back in a
// window, the next UpdateTimeLabel shows the time again if the panel is visible.
void TMainForm::EndFullScreenBar() {
    m_fullScreenBar->stop();
    Panel2->hide();
    TimeLabel->hide();
}

// Must run while the film is still open, as it needs the player's position and OpenFileName. Films
// played from a list keep no place.
void TMainForm::KeepContinuePoint(bool quitting) {
    PlayerState& s = State();
    if (m_stopForRecord || s.ListPlaying || !filmOpen() || s.OpenFileName.isEmpty()) return;
    // A film played to its end has nothing to go on from, so its old place is dropped, even when
    // remembering is turned off.
    if (s.MediaEnded) {
        ForgetContinuePoint();
        return;
    }
    int64_t position = 0;
    if (s.MediaPlayer->GetPlayingPosition(position) < 0) return;
    if (!m_settings.continuePoints) return;
    // Of a 7200-second film, places between 10 and 7190 s are kept. Outside that range an empty
    // value is stored in place of a position; a film of 20 seconds or less never has a place worth
    // keeping.
    const bool worth = position > ContinueMargin && position < s.DurationValue - ContinueMargin;
    const records::IoStatus st =
        continueFile().store(s.OpenFileName, worth ? std::optional(position) : std::nullopt);
    if (st) return;
    if (quitting)
        qWarning("The place of %s cannot be kept: %s", qUtf8Printable(s.OpenFileName),
                 qUtf8Printable(st.message));
    else
        ShowBriefMessage(
            QCoreApplication::translate("play_commands", "The place cannot be kept: ") +
            st.message);
}

void TMainForm::ForgetContinuePoint() {
    const PlayerState& s = State();
    m_continueAt = -1;
    if (s.OpenFileName.isEmpty()) return;
    continueFile().store(s.OpenFileName, std::nullopt);
}

// Only makes the offer: the place goes into m_continueAt, and ContinueClick does the seek. The
// offer outlasts its message and stands until it is taken or withdrawn.
void TMainForm::OfferContinue() {
    PlayerState& s = State();
    // Cleared before the tests, so a film that gets no offer cannot inherit the one made for the
    // film before.
    m_continueAt = -1;
    if (!m_settings.continuePoints || s.ListPlaying || s.ResumeFilm || s.EditedPlayback ||
        !filmOpen())
        return;
    const auto at = resume::findPoint(continueFile().load(), s.OpenFileName);
    // A place at or past the end is refused; the file under this name may have become shorter
    // since.
    if (!at || *at >= s.DurationValue) return;
    m_continueAt = *at;
    ShowBriefMessage(playback::continueOffer(*at), ContinueOfferMs);
}

void TMainForm::ContinueClick() {
    PlayerState& s = State();
    if (m_continueAt < 0 || !filmOpen()) return;
    const int64_t target = m_continueAt;
    // The offer is used up by the first press; a second one finds -1 and does nothing.
    m_continueAt = -1;
    if (s.EditedPlayback)
        EditedSeek(target);
    else
        s.MediaPlayer->SetPlayingPosition(target);
    Panel3->resize(qMax(3, ProgressWidth(s.SeekBarWidth, s.DurationValue, target)),
                   Panel3->height());
    ShowBriefMessage(QCoreApplication::translate("play_commands", "Continued from ") +
                     playback::clockText(target));
    UpdateTimeLabel();
}

// The timer is tested because a loop may be cleared before buildPlayMenu has made it.
void TMainForm::clearLoop() {
    m_loop = {};
    if (m_loopTimer) m_loopTimer->stop();
}

// One key goes through three stages: the first press notes a place, the second makes the loop, the
// third ends it. The position is needed only for the first two, so a loop can be turned off even
// when the player gives none.
void TMainForm::LoopClick() {
    PlayerState& s = State();
    if (!filmOpen()) return;
    int64_t at = 0;
    if (m_loop.stage < 2 && s.MediaPlayer->GetPlayingPosition(at) < 0) return;
    if (m_loop.stage == 0) {
        m_loop = {1, at, 0};
        ShowBriefMessage(QCoreApplication::translate("play_commands", "Loop from ") +
                         playback::clockText(at) +
                         QCoreApplication::translate("play_commands", " – D again sets its end"));
        return;
    }
    // A second press at the very same position would make a loop of no length; it falls through
    // and turns the loop off.
    if (m_loop.stage == 1 && at != m_loop.a) {
        // The two places may come in either order: D at 90 s, a jump back and D at 60 s loops from
        // 60 to 90.
        m_loop = {2, qMin(m_loop.a, at), qMax(m_loop.a, at)};
        m_loopTimer->start();
        ShowBriefMessage(QCoreApplication::translate("play_commands", "Loop ") +
                             playback::clockText(m_loop.a) + QStringLiteral(" – ") +
                             playback::clockText(m_loop.b),
                         ContinueOfferMs);
        return;
    }
    clearLoop();
    ShowBriefMessage(QCoreApplication::translate("play_commands", "Loop off"));
}

QString TMainForm::CaptionLine() const {
    const PlayerState& s = State();
    QString line = s.CurrentFileTitle;
    if (m_loop.stage == 2)
        line += QCoreApplication::translate("play_commands", "   Loop ") +
                playback::clockText(m_loop.a) + QStringLiteral(" – ") +
                playback::clockText(m_loop.b);
    // Speeds are compared with a small tolerance, since a rate reached by steps may miss 1.0 by a
    // rounding error; normal speed is not mentioned.
    if (s.NormalRate > 0 && std::abs(s.NormalRate - 1.0) > 1e-9)
        line += QStringLiteral("   ") + playback::speedText(s.NormalRate);
    return line;
}
