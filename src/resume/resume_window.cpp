#include "resume/resume_window.h"
#include <QCoreApplication>

#include "app/main_window.h"
#include "app/player_state.h"
#include "platform/dialogs.h"
#include "playback/loudness.h"
#include "records/record_folder.h"
#include "texts/program_texts.h"
#include "widgets/memo.h"
#include "widgets/panel.h"

#include <QKeyEvent>

TResumeWindow::TResumeWindow(QWidget* owner, const QString& name, const QString& caption,
                             const QString& reproduce, const QString& close, const QString& folder,
                             const QString& noFolderText)
    : TRecordListWindow(owner, name, caption), m_folder(folder), m_noFolderText(noFolderText) {
    Memo1->setGeometry(8, 8, 672, 375);
    Panel1 = makeButton(QStringLiteral("Panel1"), reproduce,
                        QCoreApplication::translate("TResumeWindow", "Press a key \"Enter\""),
                        QColor(74, 255, 255), QRect(8, 394, 330, 37));
    Panel2 = makeButton(QStringLiteral("Panel2"), close,
                        QCoreApplication::translate("TResumeWindow", "Press a key \"S\""),
                        QColor(255, 182, 108), QRect(350, 394, 330, 37));
    connectButtons();
}

void TResumeWindow::FormShow() {
    const auto names = records::listRecordNames(DataPath(m_folder));
    if (!names) {
        platform::showMessage(this, m_noFolderText);
        return;
    }
    Memo1->setLines(*names);
}

std::optional<QString> TResumeWindow::chosenLine() {
    if (Memo1->lineCount() == 0) {
        platform::showMessage(this,
                              QCoreApplication::translate("TResumeWindow", "There is no list"));
        return std::nullopt;
    }
    const QString line = Memo1->line(Memo1->caretLine());
    if (line.isEmpty()) {
        platform::showMessage(this, texts::ChooseLine());
        return std::nullopt;
    }
    return line;
}

void TResumeWindow::applyStoredLoudness(int32_t loudness) {
    if (loudness > 0) return;
    loudness = qMax(loudness, int32_t(-5000));
    State().Loudness = loudness;
    if (PlayerWindow* main = State().MainForm) main->showLoudnessFill(LoudnessFillWidth(loudness));
}

bool TResumeWindow::FormShortCut(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (Panel1->isEnabled()) Panel1Click();
        return true;
    }
    if (key == Qt::Key_S) {
        if (Panel2->isEnabled()) Panel2Click();
        return true;
    }
    if (key == Qt::Key_Escape) { // closes, as in every dialog
        Panel2Click();
        return true;
    }
    return false;
}
