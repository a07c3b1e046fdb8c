#include "resume/stopped_lists_window.h"
#include <QCoreApplication>

#include "app/main_window.h"
#include "app/player_state.h"
#include "lists/list_file.h"
#include "lists/list_state.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "records/names.h"
#include "records/record_folder.h"
#include "records/stop_records.h"
#include "texts/program_texts.h"
#include "widgets/memo.h"

#include <QFileInfo>

TForm7* Form7 = nullptr;

TForm7::TForm7(QWidget* owner)
    : TResumeWindow(owner, QStringLiteral("Form7"),
                    QCoreApplication::translate("TForm7", "Kavelo the Stopped lists"),
                    QCoreApplication::translate("TForm7", "REPRODUCE"),
                    QCoreApplication::translate("TForm7", " CLOSE"), records::ListStopFolder,
                    QCoreApplication::translate(
                        "TForm7", "There is no folder with the list of the stopped films.")) {}

void TForm7::Panel1Click() {
    PlayerState& s = State();
    s.StopListName.clear();
    Memo1->setFocus();
    s.ResumeList = false;

    const auto line = chosenLine();
    if (!line) return;
    // The record carries the list's own file name.
    const QString listPath = records::dataPath(DataPath(QStringLiteral("Kavelo_lists")), *line);
    if (!platform::isRegularFile(listPath)) {
        platform::showMessage(this,
                              QCoreApplication::translate("TForm7", "This list is not present"));
        return;
    }
    const QString recordPath = records::dataPath(DataPath(recordFolder()), *line);
    const auto bytes = readRecordShown(recordPath);
    if (!bytes) return;
    // A record outside the format (an empty one included) names no file.
    const records::ListStopRecord rec =
        records::decodeListStop(*bytes).value_or(records::ListStopRecord{});
    if (!platform::isRegularFile(rec.path)) {
        platform::showMessage(this,
                              QCoreApplication::translate("TForm7", "This file is not present"));
        if (const auto st = records::removeRecord(recordPath); !st)
            platform::showError(this, st.message);
        Memo1->removeLine(Memo1->caretLine());
        return;
    }

    const lists::ListFileResult loaded = lists::loadList(listPath, s);
    if (loaded.status == lists::ListFileStatus::NotAList) {
        platform::showMessage(this, texts::NotAList());
        return;
    }
    if (!loaded.ok()) {
        platform::showError(this, loaded.error);
        return;
    }
    s.ListFilePath = listPath;
    int start = 0;
    for (int i = 1; i <= s.ListCount && start == 0; ++i)
        if (s.ListFiles[i] == rec.path) // exact, case-sensitive
            start = i;

    s.ListApplyLoudness = rec.autoLoudness == 1;
    s.ListResumePosition = rec.position;
    s.ListIndex = 0;
    s.ListMissingCount = 0;
    s.KeepRestoreBounds = false;
    s.ListStepBack = false;
    s.ListPlaying = true;
    s.ShowPanelOnOpen = false;
    if (start > 0) {
        s.ListStartIndex = start;
        s.ResumeList = true;
    } else {
        // The stopped entry left the list: play from the first existing entry,
        // from its beginning (the stored position belongs to another file).
        s.ListStartIndex = s.ListCount + 1;
        s.ResumeList = false;
    }
    applyStoredLoudness(rec.loudness);

    hide();
    if (const auto st = records::removeRecord(recordPath); !st)
        platform::showError(this, st.message);
    if (TMainForm* main = s.MainForm) main->poClick();
    s.StopListName = *line;
    close();
}
