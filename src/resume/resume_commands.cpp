// The film-stop (N, F8) and list-stop (B, F6) commands, and the menu routes
// that open the suspended-films and stopped-lists windows.
#include "app/main_window.h"
#include "app/player_state.h"
#include "engine/media_engine.h"
#include "platform/dialogs.h"
#include "playback/loudness.h"
#include "records/names.h"
#include "records/record_folder.h"
#include "records/safe_file.h"
#include "records/stop_records.h"
#include "resume/stopped_lists_window.h"
#include "resume/suspended_films_window.h"
#include "widgets/image_button.h"

namespace {

// After the suspended-films window closed: a film loaded as a resume request
// is moved to its stored position and started. An edited film was already
// placed and started by edited playback (at the end of a fragment when the
// position lies inside one), so it is not moved again.
void completeFilmResume(TMainForm& main) {
    PlayerState& s = State();
    if (!s.ResumeFilm) return;
    s.ResumeFilm = false;
    // A file that turned out unplayable has nothing to seek or start; its
    // track choice goes with its stop record.
    if (s.NothingLoaded || !s.MediaPlayer) {
        main.ApplyTrackChoice();
        return;
    }
    if (!s.EditedPlayback) s.MediaPlayer->SetPlayingPosition(s.FilmResumePosition);
    main.ApplyTrackChoice();
    s.Playing = false;
    main.ppClick();
    main.activateWindow();
    main.setFocus();
}

} // namespace

void TMainForm::pnClick() {
    PlayerState& s = State();
    if (!s.FilmStarted) {
        f8Click();
        return;
    }
    m_stopForRecord = true; // the stop record keeps the place, not the continue record
    psClick();
    m_stopForRecord = false;
    ForgetContinuePoint();
    const QString folder = DataPath(records::FilmStopFolder);
    if (const records::IoStatus st = records::ensureFolder(folder); !st) {
        platform::showError(this, st.message);
        return;
    }
    const auto bytes =
        records::encodeFilmStop({s.OpenFileName, s.PlayPosition, StoredLoudness(s.Loudness),
                                 uint8_t(s.ResumeEdited ? 1 : 0)});
    if (!bytes || s.RecordFileName.isEmpty()) return; // no path, or one too long to record
    // The film's own record is replaced; a film of the same name elsewhere
    // keeps its stop point, and this film's first record gets a name of its own.
    const QString path =
        records::findFilmStop(folder, RecordNameOf(s.OpenFileName), s.OpenFileName).path();
    if (const records::IoStatus st = records::replaceFile(path, *bytes); !st) {
        platform::showError(this, st.message);
        return;
    }
    StoreTrackChoice(); // kept beside the record, whose layout stays as it is
}

void TMainForm::pbClick() {
    PlayerState& s = State();
    if (!s.ListStarted) {
        ListClick();
        return;
    }
    psClick();
    const QString folder = DataPath(records::ListStopFolder);
    if (const records::IoStatus st = records::ensureFolder(folder); !st) {
        platform::showError(this, st.message);
        return;
    }
    const QString entry = s.ListIndex >= 1 && s.ListIndex <= PlayerState::MaxListEntries
                              ? s.ListFiles[s.ListIndex]
                              : QString();
    // An entry path that cannot be recorded leaves an empty record.
    const QByteArray bytes = records::encodeListStop(
        {entry, uint8_t(s.ListApplyLoudness ? 1 : 0), s.PlayPosition, StoredLoudness(s.Loudness)});
    // The record is named after the list file; anything else names no record.
    if (s.StopListName.isEmpty() || s.StopListName.contains(QLatin1Char('/')) ||
        s.StopListName == QLatin1String(".") || s.StopListName == QLatin1String(".."))
        return;
    const QString path = records::dataPath(folder, s.StopListName);
    if (const records::IoStatus st = records::replaceFile(path, bytes); !st)
        platform::showError(this, st.message);
}

void TMainForm::f8Click() {
    if (!po->isEnabled() || Form11) return;
    Form11 = new TForm11(this);
    Form11->exec();
    delete Form11;
    Form11 = nullptr;
    activateWindow();
    setFocus();
    // The menu route completes a resume as the N command does, so a film
    // picked here plays and no resume request is left behind.
    completeFilmResume(*this);
}

void TMainForm::ListClick() {
    if (!po->isEnabled() || Form7) return;
    Form7 = new TForm7(this);
    Form7->exec();
    delete Form7;
    Form7 = nullptr;
    activateWindow();
    setFocus();
}
