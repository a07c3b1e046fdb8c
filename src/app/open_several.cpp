// Opening several things at once, and addresses: the list built from what was
// named (lists/open_plan), played by the list driver.
#include "app/main_window.h"
#include "app/open_plan.h"
#include "app/player_state.h"
#include "lists/foreign_playlists.h"
#include "lists/list_file.h"
#include "lists/list_state.h"
#include "platform/dialogs.h"
#include "widgets/image_button.h"
#include <QCoreApplication>

void TMainForm::OpenSeveral(const QStringList& locations) {
    if (locations.isEmpty()) return;
    const opening::OpenPlan plan = opening::planOpen(locations);
    // Said first: the play that follows runs event loops of its own.
    if (!plan.lines.isEmpty()) platform::showMessage(this, plan.lines.join(u'\n'));
    if (plan.films.isEmpty()) {
        if (!plan.pictures.isEmpty()) OpenCommandLinePicture(plan.pictures.first());
        return;
    }
    if (plan.films.size() == 1 && !plan.listed) {
        OpenCommandLineFile(plan.films.first());
        return;
    }
    PlayAsList(plan.films);
}

void TMainForm::PlayAsList(const QStringList& locations) {
    PlayerState& s = State();
    if (locations.isEmpty() || !po->isEnabled()) return; // something plays: nothing is replaced
    lists::ListContents list;
    for (const QString& l : locations.first(qMin<qsizetype>(locations.size(), lists::MaxEntries)))
        list.entries.append({l, 0, '0'});
    lists::listToState(list, s);
    // No list file: nothing is kept of this list, neither loudness nor a stop record.
    s.ListFilePath.clear();
    s.StopListName.clear();
    s.ListRecordLoudness = s.ListApplyLoudness = s.ListHasLoudness = false;
    s.ListContinuous = false;
    s.FullScreenWanted = false;
    s.ResumeList = false;
    s.ListFoundCount = 0;
    s.ListIndex = 0;
    s.ListMissingCount = 0;
    s.KeepRestoreBounds = false;
    s.ListStartIndex = 1;
    s.ListStepBack = false;
    s.ShowPanelOnOpen = false;
    s.ListPlaying = true;
    activateWindow();
    setFocus();
    poClick();
}

void TMainForm::OpenAddressClick() {
    if (!po->isEnabled()) return;
    bool ok = false;
    const QString typed =
        platform::inputText(this, QCoreApplication::translate("open_several", "Kavelo"),
                            QStringLiteral("The address (http:// or https://)"), {}, &ok)
            .trimmed();
    if (!ok || typed.isEmpty()) return;
    if (!lists::isAddress(typed)) {
        platform::showMessage(
            this, QStringLiteral("\"%1\" is not an http:// or https:// address").arg(typed));
        return;
    }
    OpenSeveral({typed});
}
