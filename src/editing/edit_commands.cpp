// The editing commands of the main window: marking fragments while a film
// plays (V, pv, pv1), taking the last mark back (F, pf), the stop command's
// save step, and edited playback (R, F10, pr, menu R1) with its skip tick and
// the seek-bar target handed to it.
#include "app/main_window.h"
#include "app/player_state.h"
#include "editing/cut_list.h"
#include "editing/edit_choice_window.h"
#include "editing/edit_record.h"
#include "editing/edit_state.h"
#include "editing/edited_films_window.h"
#include "engine/media_engine.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/locations.h"
#include "records/names.h"
#include "records/record_folder.h"
#include "widgets/image_button.h"
#include "widgets/panel.h"
#include <QCoreApplication>

#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {
void setBlinking(TMainForm& f, bool on) {
    if (on) {
        f.Timer4->start();
    } else {
        f.Timer4->stop();
        f.pv1->hide();
    }
}

void seek(int64_t position) {
    PlayerState& s = State();
    if (!s.MediaPlayer) return;
    s.MediaPlayer->SetPlayingPosition(position);
    s.PlayPosition = position;
}

// Sets up the cut list on the first mark since the last stop. False when the
// command ends here (a failed folder or record, or the question cancelled).
// The film whose record edited playback reads: the entry that plays in list
// mode (the list branch of the open routine leaves OpenFileName alone).
QString filmInHand(const PlayerState& s) {
    if (s.ListPlaying && s.ListIndex >= 1 && s.ListIndex <= s.ListCount &&
        s.ListIndex <= PlayerState::MaxListEntries)
        return s.ListFiles[s.ListIndex];
    return s.OpenFileName;
}

bool prepareCutList(TMainForm& f) {
    PlayerState& s = State();
    s.CutPositions.fill(0);
    // Only this film's own record is offered: a film of the same name
    // elsewhere keeps its fragments, and this one's first record gets a name
    // of its own.
    const records::FilmRecord record = editing::findEditRecord(s.ProgramDir, s.OpenFileName);
    s.EditRecordPath = record.path();
    const QString folder = editing::editFolder(s.ProgramDir);
    if (!QFileInfo(folder).isDir()) {
        if (const records::IoStatus st = records::ensureFolder(folder); !st) {
            platform::showError(&f, st.message);
            return false;
        }
        s.CutCount = 0;
        s.EditStarted = true;
        return true;
    }
    if (record.own.isEmpty()) {
        s.CutCount = 0;
        s.EditStarted = true;
        return true;
    }
    {
        TForm5 dialog(&f);
        dialog.exec();
    }
    if (s.EditChoice == 1) {
        editing::ReadOutcome outcome;
        const int count = editing::ReadEditRecord(s, s.EditRecordPath, &outcome);
        s.EditChoice = 0;
        if (!outcome.status) {
            platform::showError(&f, outcome.status.message);
            return false;
        }
        if (outcome.damaged) platform::showMessage(&f, editing::damagedText(s.EditRecordPath));
        s.CutCount = count;
        if (s.CutCount > 0) seek(s.CutPositions[size_t(s.CutCount)]);
        s.EditStarted = true;
        return true;
    }
    if (s.EditChoice == 2 && !s.EditDialogUnanswered) {
        // The old record stays until the stop command replaces it.
        s.CutCount = 0;
        s.EditStarted = true;
        s.EditChoice = 0;
        return true;
    }
    s.EditChoice = 0;
    s.EditDialogUnanswered = false;
    s.EditStarted = false;
    return false;
}
} // namespace

void TMainForm::pvClick() {
    PlayerState& s = State();
    // A stream has no edit record: its content may differ on every play.
    if (s.NothingLoaded || platform::isAddress(s.OpenFileName)) return;
    pr->setEnabled(false);
    if (!s.EditStarted && !prepareCutList(*this)) return;
    int64_t position = 0;
    if (s.MediaPlayer && s.MediaPlayer->GetPlayingPosition(position) == S_OK) {
        s.PlayPosition = position;
        const editing::MarkOutcome o =
            editing::markAt(s.CutPositions, s.CutCount, Timer4->isActive(), position);
        if (o.full) {
            platform::showMessage(
                this, QCoreApplication::translate("edit_commands",
                                                  "A film can hold no more than %1 marks.")
                          .arg(editing::MaxPositions));
            return;
        }
        s.CutCount = o.count;
        setBlinking(*this, o.blinking);
        if (o.seekTo) seek(*o.seekTo);
    }
    s.CutRecording = true;
}

void TMainForm::pfClick() {
    PlayerState& s = State();
    if (s.NothingLoaded || !s.CutRecording) return;
    const editing::CancelOutcome o =
        editing::cancelLast(s.CutPositions, s.CutCount, Timer4->isActive());
    s.CutCount = o.count;
    if (!o.pauseAndSeek) {
        setBlinking(*this, o.blinking);
        return;
    }
    s.Playing = true;
    ppClick(); // pauses
    seek(o.seekTo);
    setBlinking(*this, true);
}

void TMainForm::Timer4Timer() {
    PlayerState& s = State();
    pv1->setVisible(s.CutBlink);
    s.CutBlink = !s.CutBlink;
}

void TMainForm::SaveCutList() {
    PlayerState& s = State();
    if (!s.CutRecording) return;
    s.CutRecording = false;
    setBlinking(*this, false);
    s.CutCount = editing::closeAtFilmEnd(s.CutPositions, s.CutCount, s.DurationValue);
    if (s.CutCount > 0) {
        if (const records::IoStatus st = editing::WriteEditRecord(s); !st)
            platform::showError(this, st.message);
    }
}

void TMainForm::R1Click() {
    if (!po->isEnabled() || Form15) return;
    {
        TForm15 window(this);
        window.exec();
    }
    activateWindow();
    setFocus();
}

void TMainForm::prClick() {
    if (!State().PlayEditedRequest) {
        R1Click();
        return;
    }
    StartEditedPlayback();
}

void TMainForm::StartEditedPlayback() {
    PlayerState& s = State();
    s.PlayEditedRequest = false;
    if (s.NothingLoaded) return;
    // The record that holds the path of the film in hand, a list entry included.
    const QString record = editing::findEditRecord(s.ProgramDir, filmInHand(s)).own;
    if (record.isEmpty()) return; // the film stays loaded, not started
    editing::ReadOutcome outcome;
    s.CutTotal = editing::ReadEditRecord(s, record, &outcome);
    if (!outcome.status) {
        platform::showError(this, outcome.status.message);
        return;
    }
    if (outcome.damaged) platform::showMessage(this, editing::damagedText(record));
    s.EditedPlayback = true;
    pr->setEnabled(false);
    if (s.FullScreenWanted) ApplyFullScreen();
    s.CutIndex = 1;

    auto scanFrom = [&](int64_t r) {
        const editing::ScanOutcome o = editing::resumeScan(s.CutPositions, s.CutTotal, r);
        s.CutIndex = o.cutIndex;
        seek(o.seekTo.value_or(r)); // inside a fragment: straight to its end
        if (o.ticking)
            Timer5->start();
        else
            Timer5->stop();
    };
    if (s.EditedResumeRequest) {
        s.EditedResumeRequest = false;
        // The resume record is used up once playback starts from it.
        if (!s.EditedStopPath.isEmpty() && QFileInfo::exists(s.EditedStopPath) &&
            !QFile::remove(s.EditedStopPath))
            platform::showError(this, QFile(s.EditedStopPath).errorString());
        ApplyTrackChoice(); // kept beside the stop record, and used up with it
        scanFrom(s.EditedResumePosition);
    } else if (s.ResumeEdited && s.ResumeFilm) {
        scanFrom(s.FilmResumePosition);
    } else {
        Timer5->start();
    }
    if (s.ResumeList) {
        s.ResumeList = false;
        scanFrom(s.ListResumePosition);
    }
    s.Playing = false;
    ppClick();
}

void TMainForm::Timer5Timer() {
    PlayerState& s = State();
    if (!s.MediaPlayer) return;
    s.MediaPlayer->GetPlayingPosition(s.PlayPosition);
    const editing::TickOutcome o =
        editing::skipTick(s.CutPositions, s.CutTotal, s.CutIndex, s.PlayPosition, s.DurationValue);
    s.CutIndex = o.cutIndex;
    if (!o.seekTo) return;
    seek(*o.seekTo);
    if (o.ticking) return;
    Timer5->stop();
    // A last fragment that ends the film moves a list on to its next entry.
    if (s.ListPlaying && o.endsFilm && !s.EndHandling && !s.ListEnded) poClick();
}

void TMainForm::EditedSeek(int64_t target) {
    PlayerState& s = State();
    Timer5->stop();
    const editing::SeekOutcome o =
        editing::editedSeek(s.CutPositions, s.CutTotal, s.CutIndex, target);
    s.CutIndex = o.cutIndex;
    seek(o.seekTo);
    if (o.ticking) Timer5->start();
}
