#include "lists/create_list_window.h"
#include <QCoreApplication>

#include "app/player_state.h"
#include "lists/list_file.h"
#include "platform/dialogs.h"
#include "platform/error_text.h"
#include "records/names.h"
#include "widgets/keyboard_reach.h"
#include "widgets/memo.h"
#include "widgets/panel.h"
#include "widgets/window_parts.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <cerrno>
#include <sys/stat.h>

namespace {
const QColor ButtonFace(132, 255, 132);
static QString EnterName() {
    return QCoreApplication::translate("TForm3", "Enter a name of the list");
}
} // namespace

TForm3::TForm3(QWidget* parent, TMemo* names)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_names(names) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QCoreApplication::translate("TForm3", "Kavelo To create the list"));
    setFixedSize(672, 446);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(155, 155, 251));
    setPalette(pal);
    setAutoFillBackground(true);

    Memo1 = new TMemo(this, QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 8, 656, 377);

    Panel1 = new TPanel(this, QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 393, 656, 45);
    Panel2 = widgets::makeButton(
        Panel1, QStringLiteral("Panel2"), QCoreApplication::translate("TForm3", "TO ADD VIDEO"),
        QCoreApplication::translate("TForm3", "Press a key \"B\""), ButtonFace);
    Panel6 = widgets::makeButton(
        Panel1, QStringLiteral("Panel6"), QCoreApplication::translate("TForm3", "TO REMOVE VIDEO"),
        QCoreApplication::translate("TForm3", "Press a key \"Delete\""), ButtonFace);
    Panel3 = widgets::makeButton(Panel1, QStringLiteral("Panel3"),
                                 QCoreApplication::translate("TForm3", "TO FINISH ADDITIONS"),
                                 QCoreApplication::translate("TForm3", "Press a key \"Enter\""),
                                 ButtonFace);
    Panel2->setGeometry(8, 6, 200, 33);
    Panel6->setGeometry(228, 6, 200, 33);
    Panel3->setGeometry(448, 6, 200, 33);

    Panel4 = new TPanel(this, QStringLiteral("Panel4"));
    Panel4->setGeometry(Panel1->geometry());
    Label1 = new QLabel(EnterName(), Panel4);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 12, 170, 21);
    Edit1 = new QLineEdit(Panel4);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    QFont ef = Edit1->font();
    ef.setPixelSize(16);
    Edit1->setFont(ef);
    Edit1->setGeometry(180, 8, 260, 29);
    Panel5 = widgets::makeButton(
        Panel4, QStringLiteral("Panel5"), QCoreApplication::translate("TForm3", "TO KEEP THE LIST"),
        QCoreApplication::translate("TForm3", "Press a key \"Enter\""), ButtonFace);
    Panel5->setGeometry(448, 6, 200, 33);
    Panel4->hide();

    connect(Panel2, &TPanel::clicked, this, &TForm3::Panel2Click);
    connect(Panel6, &TPanel::clicked, this, &TForm3::Panel6Click);
    connect(Panel3, &TPanel::clicked, this, &TForm3::Panel3Click);
    connect(Panel5, &TPanel::clicked, this, &TForm3::Panel5Click);
    // Esc does nothing: the window has no cancel button.
    auto* keys = new widgets::KeyHook(
        this, [this](int key) { return FormShortCut(key) || key == Qt::Key_Escape; });
    keys->reachControls(widgets::PressKey);
    widgets::centreOnScreen(this);
}

void TForm3::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous()) FormShow();
}

void TForm3::FormShow() {
    NewListCount = 0;
    NewListFiles.clear();
    NewListNameBytes.clear();
    NewListMarks.clear();
    NewListDropPending = false;
    Memo1->clearLines();
    setAcceptDrops(true);
}

void TForm3::closeEvent(QCloseEvent* e) {
    setAcceptDrops(false);
    QDialog::closeEvent(e);
}

void TForm3::dragEnterEvent(QDragEnterEvent* e) {
    if (!widgets::droppedFiles(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void TForm3::dropEvent(QDropEvent* e) {
    DropFiles(widgets::droppedFiles(e->mimeData()));
    e->acceptProposedAction();
}

void TForm3::DropFiles(const QStringList& files) {
    activateWindow();
    if (files.isEmpty()) return;
    NewListDroppedName = files.first();
    NewListDropPending = true;
    Panel2Click();
}

void TForm3::appendPath(const QString& path) {
    ++NewListCount;
    NewListFiles.append(path);
    NewListMarks.append('0');
    NewListNameBytes.append(int(2 * path.size()));
    Memo1->appendLine(path);
}

void TForm3::Panel2Click() {
    if (NewListCount >= lists::MaxEntries) return;
    if (NewListDropPending) {
        NewListDropPending = false;
        // A path the list file cannot hold is not taken.
        if (NewListDroppedName.size() <= lists::MaxPathUnits) appendPath(NewListDroppedName);
        return;
    }
    const QStringList chosen = platform::openFileNames(this);
    for (const QString& f : chosen) {
        const QFileInfo fi(f);
        if (!fi.exists() || fi.isDir()) {
            platform::showMessage(
                this, fi.fileName() +
                          QCoreApplication::translate("TForm3", " In this folder is not present."));
            continue;
        }
        if (NewListCount >= lists::MaxEntries || f.size() > lists::MaxPathUnits) continue;
        appendPath(f);
    }
}

void TForm3::Panel6Click() {
    if (NewListCount <= 0) return;
    Memo1->removeLine(Memo1->lineCount() - 1);
    --NewListCount;
    NewListFiles.removeLast();
    NewListNameBytes.removeLast();
    NewListMarks.chop(1);
}

void TForm3::Panel3Click() {
    if (Memo1->isEmptyText()) return;
    Panel1->hide();
    Panel4->show();
    Edit1->setFocus();
}

void TForm3::Panel5Click() {
    const QString name = Edit1->text();
    if (name.isEmpty()) {
        platform::showMessage(this, EnterName());
        return;
    }
    // The name becomes a file name inside the list folder and nowhere else.
    if (!lists::isValidListName(name)) {
        platform::showError(this, platform::errorText(EINVAL));
        return;
    }
    const PlayerState& s = State();
    const QString base = s.ListsDir.isEmpty() ? s.ProgramDir : s.ListsDir;
    const QString folder = records::dataPath(base, QStringLiteral("Kavelo_lists"));
    if (!QFileInfo(folder).isDir() && ::mkdir(QFile::encodeName(folder).constData(), 0777) != 0) {
        platform::showError(this, platform::errorText(errno));
        return;
    }
    // Evening and evening.ini are the same list: the name is taken in any letter case.
    const QString path = records::dataPath(folder, name + QStringLiteral(".ini"));
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        platform::showMessage(
            this, QCoreApplication::translate(
                      "TForm3", "This file already exists. Enter other name of the list"));
        return;
    }
    const lists::ListFileResult r = lists::createListFile(path, NewListFiles.mid(0, NewListCount));
    if (!r.ok()) {
        platform::showError(this, r.error);
        return;
    }
    if (m_names) m_names->appendLine(name + QStringLiteral(".ini"));
    accept();
}

bool TForm3::FormShortCut(int key) {
    const bool naming = Panel4->isVisibleTo(this);
    switch (key) {
    case Qt::Key_B:
        if (naming) return false;
        Panel2Click();
        return true;
    case Qt::Key_Delete:
        if (naming) return false;
        Panel6Click();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (naming)
            Panel5Click();
        else
            Panel3Click();
        return true;
    default:
        return false;
    }
}
