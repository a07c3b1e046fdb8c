#include "resume/suspended_films_window.h"
#include <QCoreApplication>

#include "app/main_window.h"
#include "app/player_state.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/locations.h"
#include "records/names.h"
#include "records/record_folder.h"
#include "records/stop_records.h"
#include "resume/track_choice.h"
#include "widgets/memo.h"

#include <QFileInfo>

TForm11* Form11 = nullptr;

TForm11::TForm11(QWidget* owner)
    : TResumeWindow(owner, QStringLiteral("Form11"),
                    QCoreApplication::translate("TForm11", "The list of the suspended films"),
                    QCoreApplication::translate("TForm11", "TO REPRODUCE "),
                    QCoreApplication::translate("TForm11", "TO CLOSE"), records::FilmStopFolder,
                    QCoreApplication::translate(
                        "TForm11", "There is no folder with the list of the suspended films.")) {}

void TForm11::Panel1Click() {
    PlayerState& s = State();
    s.ResumeFileName.clear();
    s.EditedFileName.clear();
    Memo1->setFocus();
    s.ResumeFilm = false;

    const auto line = chosenLine();
    if (!line) return;
    const QString recordPath = records::dataPath(DataPath(recordFolder()), *line);
    if (!platform::isRegularFile(recordPath)) return; // the record vanished meanwhile
    const auto bytes = readRecordShown(recordPath);
    if (!bytes) return;
    // A record outside the format names no file, like an empty one.
    const records::FilmStopRecord rec =
        records::decodeFilmStop(*bytes).value_or(records::FilmStopRecord{});
    // A stream's record keeps its address: the engine finds out whether it still plays.
    if (!platform::isRegularFile(rec.path) && !platform::isAddress(rec.path)) {
        platform::showMessage(this,
                              QCoreApplication::translate("TForm11", "The file is not present"));
        if (const auto st = records::removeRecord(recordPath); !st) {
            platform::showError(this, st.message);
        } else if (!rec.path.isEmpty()) {
            // The film's track choice has nothing left to resume either.
            const QString tracks =
                resume::findTrackChoice(DataPath(resume::TrackChoiceFolder), rec.path).own;
            if (!tracks.isEmpty()) records::removeRecord(tracks);
        }
        Memo1->removeLine(Memo1->caretLine());
        return;
    }

    s.ResumeFileName = rec.path;
    s.FilmResumePosition = rec.position;
    s.ResumeEdited = rec.edited == 1; // any other flag value reads as not edited
    applyStoredLoudness(rec.loudness);

    hide();
    s.ResumeFilm = true;
    if (s.ResumeEdited) {
        s.EditedFileName = s.ResumeFileName;
        s.PlayEditedRequest = true;
    }
    if (TMainForm* main = s.MainForm) main->poClick();
    close();
    if (const auto st = records::removeRecord(recordPath); !st)
        platform::showError(this, st.message);
}
