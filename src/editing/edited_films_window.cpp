#include "editing/edited_films_window.h"
#include <QCoreApplication>

#include "app/main_window.h"
#include "app/player_state.h"
#include "editing/edit_record.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "records/names.h"
#include "records/stop_records.h"
#include "texts/program_texts.h"
#include "widgets/memo.h"
#include "widgets/panel.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>

TForm15* Form15 = nullptr;

namespace {} // namespace

TForm15::TForm15(QWidget* owner)
    : TRecordListWindow(
          owner, QStringLiteral("Form15"),
          QCoreApplication::translate("TForm15", "Kavelo The List of the edited films")) {
    Memo1->setGeometry(8, 6, 673, 385);
    QFont mf = Memo1->font();
    mf.setPixelSize(16);
    Memo1->setFont(mf);
    QPalette mp = Memo1->palette();
    mp.setColor(QPalette::Text, QColor(0, 0, 128));
    Memo1->setPalette(mp);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Panel1 = makeButton(QStringLiteral("Panel1"),
                        QCoreApplication::translate("TForm15", "TO REPRODUCE "),
                        QCoreApplication::translate("TForm15", "Press a key \"Enter\""),
                        QColor(74, 255, 255), QRect(8, 398, 180, 35));
    Panel3 =
        makeButton(QStringLiteral("Panel3"), QCoreApplication::translate("TForm15", "TO REMOVE"),
                   QCoreApplication::translate("TForm15", "Press a key \"Delete\""),
                   QColor(255, 140, 140), QRect(196, 398, 150, 35));
    CheckBox1 = new QCheckBox(QCoreApplication::translate("TForm15", "To continue to look"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setToolTip(QCoreApplication::translate("TForm15", "Press a key \"Blank\""));
    // Tab reaches it; a click leaves the focus in the list, whose caret line
    // the commands read.
    CheckBox1->setFocusPolicy(Qt::TabFocus);
    CheckBox1->setGeometry(356, 404, 160, 24);
    Panel2 =
        makeButton(QStringLiteral("Panel2"), QCoreApplication::translate("TForm15", "TO CLOSE"),
                   QCoreApplication::translate("TForm15", "Press a key \"S\""),
                   QColor(255, 182, 108), QRect(526, 398, 154, 35));

    connectButtons();
    connect(Panel3, &TPanel::clicked, this, &TForm15::Panel3Click);
    connect(CheckBox1, &QCheckBox::clicked, this, &TForm15::CheckBox1Click);
    Form15 = this;
}

TForm15::~TForm15() {
    if (Form15 == this) Form15 = nullptr;
}

void TForm15::FormShow() {
    PlayerState& s = State();
    s.EditedResumePosition = 0;
    s.EditedResumeRequest = false;
    const QString folder = editing::editFolder(s.ProgramDir);
    if (!QFileInfo(folder).isDir()) {
        platform::showMessage(
            this, QCoreApplication::translate("TForm15",
                                              "There is no folder with lists of edited video."));
        return;
    }
    Memo1->setLines(records::listFiles(folder, QStringLiteral(".ini")));
}

QString TForm15::currentLine() const {
    return Memo1->line(Memo1->caretLine());
}

void TForm15::Panel1Click() {
    PlayerState& s = State();
    Memo1->setFocus();
    s.ResumeEdited = false;
    const QString line = currentLine();
    if (line.isEmpty()) {
        platform::showMessage(this, texts::ChooseLine());
        return;
    }
    const QString record = records::dataPath(editing::editFolder(s.ProgramDir), line);
    editing::ReadOutcome outcome;
    const auto film = editing::ReadEditRecordPath(record, &outcome);
    if (!outcome.status) {
        platform::showError(this, outcome.status.message);
        return;
    }
    if (outcome.damaged) {
        platform::showMessage(this, editing::damagedText(record));
        return;
    }
    s.EditedFileName = film.value_or(QString());
    if (!platform::isRegularFile(s.EditedFileName)) {
        s.EditedFileName.clear();
        platform::showMessage(this,
                              QCoreApplication::translate("TForm15", "This file from video, no"));
        return;
    }
    s.PlayEditedRequest = true;
    if (CheckBox1->isChecked() && ContinueRecordName == line) s.EditedResumeRequest = true;
    hide();
    if (TMainForm* main = s.MainForm) main->poClick();
    // A resume record written while this film plays marks it as edited.
    s.ResumeEdited = true;
    close();
}

void TForm15::Panel3Click() {
    Memo1->setFocus();
    const QString line = currentLine();
    if (line.isEmpty()) {
        platform::showMessage(this, texts::ChooseLine());
        return;
    }
    const QString record = records::dataPath(editing::editFolder(State().ProgramDir), line);
    if (!QFileInfo::exists(record)) return;
    // The file goes first, so a failed delete leaves its line in the list.
    QFile f(record);
    if (!f.remove()) {
        platform::showError(this, f.errorString());
        return;
    }
    Memo1->removeLine(qMin(Memo1->caretLine(), Memo1->lineCount() - 1));
}

void TForm15::CheckBox1Click() {
    if (!CheckBox1->isChecked()) return;
    PlayerState& s = State();
    s.EditedStopPath.clear();
    s.EditedResumePosition = 0;
    Memo1->setFocus();
    ContinueRecordName = currentLine();
    if (ContinueRecordName.isEmpty()) {
        platform::showMessage(this, texts::ChooseLine());
        return;
    }
    // The stop record of the film this edit record holds, wherever its name
    // took a number: a same-named film's stop point is never taken for it.
    const QString record = records::dataPath(editing::editFolder(s.ProgramDir), ContinueRecordName);
    if (const auto film = editing::ReadEditRecordPath(record))
        s.EditedStopPath =
            records::findFilmStop(records::dataPath(s.ProgramDir, records::FilmStopFolder),
                                  RecordNameOf(*film), *film)
                .own;
    if (s.EditedStopPath.isEmpty()) {
        platform::showMessage(
            this, QCoreApplication::translate("TForm15", "Video have not been suspended"));
        CheckBox1->setChecked(false);
        return;
    }
    const auto bytes = readRecordShown(s.EditedStopPath);
    if (!bytes) {
        CheckBox1->setChecked(false);
        return;
    }
    const auto position = records::decodeFilmStopPosition(*bytes);
    if (!position) {
        // A resume record outside its format holds no position to go on from.
        platform::showMessage(
            this, QCoreApplication::translate("TForm15", "Video have not been suspended"));
        CheckBox1->setChecked(false);
        return;
    }
    s.EditedResumePosition = *position;
}

bool TForm15::FormShortCut(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (Panel1->isEnabled()) Panel1Click();
        return true;
    case Qt::Key_Delete:
        if (Panel3->isEnabled()) Panel3Click();
        return true;
    case Qt::Key_Space:
        CheckBox1->setChecked(!CheckBox1->isChecked());
        CheckBox1Click();
        return true;
    case Qt::Key_S:
        if (Panel2->isEnabled()) Panel2Click();
        return true;
    default:
        return false;
    }
}
