// The open routine, Play/Pause, Stop, dropped files and the end of the media.
#include "app/main_window.h"
#include "app/open_plan.h"
#include "app/player_state.h"
#include "app/seek_previews.h"
#include "engine/media_engine.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/locations.h"
#include "platform/wait_for.h"
#include "playback/sizing.h"
#include "texts/program_texts.h"
#include "widgets/image_button.h"
#include "widgets/panel.h"
#include <QCoreApplication>

#include <QFileInfo>
#include <QLabel>
#include <QTimer>

namespace {

// A regular file, or an http(s) address for the engine to fetch.
bool isOpenable(const QString& path) {
    return platform::isAddress(path) || platform::isRegularFile(path);
}

// "The file cannot be played: <path>", with the engine's reason on a line of its own.
QString cannotPlay(const QString& path, QString reason) {
    QString text = QCoreApplication::translate("open", "The file cannot be played: ") + path;
    reason = reason.trimmed();
    if (!reason.isEmpty()) {
        reason[0] = reason[0].toUpper();
        if (!reason.endsWith(QLatin1Char('.'))) reason += QLatin1Char('.');
        text += QLatin1Char('\n') + reason;
    }
    return text;
}

void enable(std::initializer_list<QWidget*> ws, bool on) {
    for (QWidget* w : ws)
        w->setEnabled(on);
}
} // namespace

void TMainForm::poClick() {
    PlayerState& s = State();
    // One load at a time: while the engine waits for a file, events run, and
    // a second open (a key, another window) must not start inside it.
    if (s.MediaPlayer && s.MediaPlayer->Loading()) return;
    // Runs inside itself where the design makes it (the end of a list entry
    // starts the next); outside requests wait for its end (Opening()).
    const platform::Gate::Pass opening(m_openGate);
    platform::letEventsRun(platform::Input::Handled);
    if (Closing()) return;
    s.EditedPlayback = false;
    Timer5->stop(); // a skip tick left from an edited list entry must not act on the next file
    s.VideoWidth = 0;
    s.VideoHeight = 0;
    bool isAudio = false;
    bool shownAsAudio = false;
    s.AudioExtensions = PlayerState::defaultAudioExtensions();
    if (s.ListPlaying) {
        ListBranch();
        return;
    }

    s.OpenFileName.clear();
    s.NothingLoaded = false;
    if (s.PlayEditedRequest) {
        s.OpenFileName = s.EditedFileName;
        s.EditedFileName.clear();
    } else if (s.OpenRequest) {
        s.OpenFileName = s.RequestedFileName;
        s.RequestedFileName.clear();
        s.OpenRequest = false;
    } else if (s.ResumeFilm) {
        s.OpenFileName = s.ResumeFileName;
        s.ResumeFileName.clear();
    } else {
        s.ResumeEdited = false;
        const QString chosen = platform::openFileName(this);
        if (chosen.isEmpty() || Closing()) return;
        if (!platform::isRegularFile(chosen)) {
            platform::showMessage(this, texts::FileMissing());
            return;
        }
        // Another player's playlist plays as a list.
        if (platform::playlistKindOf(chosen) != platform::PlaylistKind::None) {
            OpenSeveral({chosen});
            return;
        }
        s.OpenFileName = chosen;
    }
    // A request of another window may name what is not a regular file (a
    // FIFO put in its place): refused before the engine could wait on it.
    if (!isOpenable(s.OpenFileName)) {
        s.ResumeFilm = s.PlayEditedRequest = false;
        platform::showMessage(this, texts::FileMissing());
        return;
    }
    // A text file or a picture of a format without a reader is said so in
    // plain words, never with the engine's text.
    if (const QString why = platform::isAddress(s.OpenFileName)
                                ? QString()
                                : opening::notPlayableLine(s.OpenFileName);
        !why.isEmpty()) {
        s.ResumeFilm = s.PlayEditedRequest = false;
        platform::showMessage(this, why);
        return;
    }
    s.LastOpenedName = s.OpenFileName;
    s.VideoAspect = 0.0;
    const QFileInfo info(s.OpenFileName);
    const QString ext =
        info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix().toLower();
    for (const QString& a : s.AudioExtensions)
        isAudio = isAudio || ext == a;
    s.CurrentFileTitle = info.fileName();
    panelVideo->setVisible(s.ShowPanelOnOpen);
    s.ShowPanelOnOpen = false;
    platform::letEventsRun(platform::Input::Handled);
    if (Closing() || !s.MediaPlayer) return;

    s.MediaPlayer->Initialize(s.OpenFileName);
    if (Closing()) return;
    s.DurationValue = s.MediaPlayer->FrameCount();
    if (s.DurationValue == 0) {
        enable({pz, px, pc, pp, pv}, false);
        enable({po, pa, pb}, true);
        s.NothingLoaded = true;
        panelVideo->setCaption(texts::VideoNotLoaded);
        panelVideo->setVisible(true);
        Label1->clear();
        UpdateTrackMenus();
        // Said, not only shown on a panel the cover may hide; a load the user
        // stopped has no reason and says nothing.
        const QString reason = s.MediaPlayer->LoadError();
        if (platform::isAddress(s.OpenFileName)) {
            // An address that fails says why where the picture would be.
            if (!reason.isEmpty())
                panelVideo->setCaption(
                    QCoreApplication::translate("open", "The address cannot be opened: ") +
                    reason.trimmed());
            return;
        }
        if (!reason.isEmpty()) platform::showMessage(this, cannotPlay(s.OpenFileName, reason));
        return;
    }

    s.KnownSeconds[s.OpenFileName] = s.DurationValue / 10'000'000; // 100 ns units
    s.RecordFileName = QLatin1Char('/') + RecordNameOf(s.OpenFileName);
    Label1->setText(s.CurrentFileTitle);
    enable({pz, px, pc, pp, pv}, true);
    if (platform::isAddress(s.OpenFileName)) pv->setEnabled(false); // a stream is not edited
    s.MediaPlayer->RegisterEventMessage(this, EngineEventMessage);
    const QSize sizeBefore = size();
    TracksAfterLoad(s.OpenFileName);
    SizeWindowToVideo();
    PlaceVideoWindow();
    platform::letEventsRun(platform::Input::Handled);
    if (Closing()) return;

    if (isAudio) {
        shownAsAudio = true;
        panelVideo->setCaption(texts::AudioLoaded);
        s.ShowPanelOnOpen = true;
        resize(StartWindowWidth, StartWindowHeight);
        move((s.ScreenWidth - width()) / 2, (s.WorkAreaHeight - height()) / 2);
    }
    if (size() != sizeBefore) PlaceAgainByCompositor();
    if (!shownAsAudio && panelVideo->caption() == texts::VideoNotLoaded) {
        s.ResumeFilm = s.PlayEditedRequest = s.OpenRequest = s.FilmStarted = false;
        enable({pp, pl, ps, pz, pc, pf, pv}, false);
        Label1->clear();
        panelVideo->setVisible(true);
        return;
    }
    if (!s.ResumeEdited && s.ResumeFilm) {
        panelVideo->setVisible(true);
        return;
    }
    if (s.PlayEditedRequest) {
        prClick(); // edited playback starts the film itself
        panelVideo->setVisible(true);
        s.PlayEditedRequest = false;
        return;
    }
    ppClick();
    panelVideo->setVisible(true);
    s.MediaPlayer->SetVolume(Nearest(s.Loudness));
    OfferContinue();
}

void TMainForm::PlaceVideoWindow() {
    // The engine takes left, top, right, bottom with right and bottom exclusive.
    if (State().MediaPlayer)
        State().MediaPlayer->SetWindowPosition(
            QRect(QPoint(0, 0), QPoint(panelVideo->width(), panelVideo->height())));
}

VideoFit TMainForm::FitVideoToScreen() {
    PlayerState& s = State();
    const ScreenGeometry screen{s.ScreenWidth, s.ScreenHeight, s.WorkAreaHeight, s.ScreenAspect};
    const VideoFit f = FitVideo(s.VideoWidth, s.VideoHeight, screen, s.PanelHeight,
                                s.FullVideoWidth, s.FullVideoHeight);
    s.VideoWidth = f.videoWidth;
    s.VideoHeight = f.videoHeight;
    s.VideoAspect = f.videoAspect;
    s.FullVideoWidth = f.fullVideoWidth;
    s.FullVideoHeight = f.fullVideoHeight;
    return f;
}

void TMainForm::SizeWindowToVideo() {
    PlayerState& s = State();
    const VideoFit f = FitVideoToScreen();
    if (f.sized && s.VideoAspect != 0.0) {
        move(f.left, f.top);
        resize(f.winW, f.winH);
        panelVideo->setGeometry(0, 0, f.winW, f.winH - s.PanelHeight);
        return;
    }
    // No video size: the plain window, centred as the constraints leave it.
    resize(StartWindowWidth, StartWindowHeight);
    move((s.ScreenWidth - width()) / 2, (s.WorkAreaHeight - height()) / 2);
    panelVideo->setGeometry(0, 0, width(), height() - s.PanelHeight);
}

void TMainForm::ppClick() {
    PlayerState& s = State();
    if (s.Playing) {
        s.MediaPlayer->Pause();
        pl->setEnabled(false);
        return;
    }
    enable({pz, px, pc, pl}, true);
    if (!s.ListPlaying) {
        ps->setEnabled(true);
        po->setEnabled(false);
        pf->setEnabled(true);
        enable({pr, pa}, false);
        pv->setEnabled(!platform::isAddress(s.OpenFileName)); // a stream is not edited
        s.FilmStarted = true;
        enable({pj, pb}, false);
    } else {
        pb->setEnabled(true);
        s.ListStarted = true;
    }
    if (s.EditedPlayback) enable({pv, pf}, false);
    Timer3->start();
    s.MediaPlayer->Play();
    panelVideo->setVisible(true);
    s.MediaPlayer->SetVolume(Nearest(s.Loudness));
}

void TMainForm::psClick() {
    PlayerState& s = State();
    if (s.NothingLoaded) {
        plClick();
        enable({po, pa}, true);
        return;
    }
    KeepContinuePoint(false); // before the stop puts the film back to its start
    clearLoop();
    s.EditStarted = false;
    if (m_seekPreviews) m_seekPreviews->filmStopped();
    if (!s.ListPlaying) {
        enable({po, pp}, true);
        enable({pl, ps}, false);
        s.FilmStarted = false;
        pf->setEnabled(false);
        enable({pr, pv, pa, pj}, true);
        s.ResumeFilm = false;
    }
    s.ListContinuous = false;
    s.MediaPlayer->Stop();
    s.MediaPlayer->SetPlayingPosition(1);
    Timer3->stop();
    Panel3->resize(3, Panel3->height());
    if (s.ListPlaying) {
        s.ListPlaying = false;
        enable({po, pa, pj, pp}, true);
        s.FilmStarted = false;
        pr->setEnabled(true);
        enable({ps, pl}, false);
        pn->setEnabled(true);
        s.ListStarted = false;
        if (s.ListRecordLoudness) {
            if (s.ListIndex >= 1 && s.ListIndex <= PlayerState::MaxListEntries)
                s.ListLoudness[s.ListIndex] = Nearest(s.Loudness);
            StoreListLoudness();
        }
    }
    pb->setEnabled(true);
    SaveCutList(); // closes an open fragment and writes the edit record
    if (s.EditedPlayback) {
        enable({Panel1, Panel3, pr}, true);
        Timer5->stop();
        s.EditedPlayback = false;
    }
    enable({Panel1, Panel3}, true);
    if (s.FullScreen) {
        M1Click();
        setCursor(Qt::PointingHandCursor);
    }
    s.MediaEnded = false;
}

void TMainForm::DropFiles(const QStringList& files) {
    PlayerState& s = State();
    s.OpenRequest = false;
    activateWindow();
    setFocus();
    if (files.isEmpty()) return;
    s.RequestedFileName = files.first().left(1000);
    if (po->isEnabled() && isOpenable(s.RequestedFileName)) {
        s.OpenRequest = true;
        s.ResumeEdited = false;
        poClick();
    }
    setFocus();
}

void TMainForm::OpenCommandLineFile(const QString& file) {
    if (!isOpenable(file)) {
        platform::showMessage(this, texts::FileMissing());
        return;
    }
    DropFiles({file});
}

void TMainForm::EndOfMedia() {
    PlayerState& s = State();
    if (!s.MediaPlayer) return;
    long code = 0;
    intptr_t p1 = 0, p2 = 0;
    while (s.MediaPlayer && s.MediaPlayer->GetEvent(code, p1, p2, 0) == S_OK) {
        if (code != EC_COMPLETE) continue;
        s.MediaEnded = true;
        if (!s.ListPlaying) {
            psClick();
        } else {
            s.EndHandling = true;
            s.MediaPlayer->Stop();
            Timer3->stop();
            Panel3->resize(3, Panel3->height());
            if (!s.ListEnded) poClick();
            s.EndHandling = false;
        }
    }
}
