/*
 * Runs the playlist window, which has two faces: a chooser of list files and a view of the loaded
 * list. The entries live in the shared player state and Memo1 mirrors them, line n showing entry n
 * + 1, so each edit must change both. Edits raise ListModified, and playing keeps the list first.
 * Playback is handed over by filling the player state and then calling poClick on the main window.
 * That window is disabled while this one is shown, so each way out has to enable it again.
 */
#include "lists/playlist_window.h"
#include <QCoreApplication>

#include "app/main_window.h"
#include "app/player_state.h"
#include "editing/edit_record.h"
#include "engine/media_engine.h"
#include "lists/create_list_window.h"
#include "lists/foreign_playlists.h"
#include "lists/list_file.h"
#include "lists/list_ops.h"
#include "lists/list_state.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "playback/loudness.h"
#include "records/names.h"
#include "records/safe_file.h"
#include "texts/program_texts.h"
#include "widgets/keyboard_reach.h"
#include "widgets/memo.h"
#include "widgets/panel.h"
#include "widgets/window_parts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {
static QString NoSuchFile() {
    return QCoreApplication::translate("TForm4", "There is no such file");
}
static QString CreateList() {
    return QCoreApplication::translate("TForm4", "Create the list of video.");
}
const QColor ChooserFace(0, 255, 255);
const QColor RemoveFace(255, 165, 74);
const QColor ListFace(89, 172, 255);

QString listsFolder() {
    return DataPath(QStringLiteral("Kavelo_lists"));
}

// The list files of the folder ("*.ini" in any letter case) in name order;
// FIFOs, folders and other entries that are not regular files are left out.
QStringList listFileNames() {
    return records::listFiles(listsFolder(), QStringLiteral(".ini"));
}

// The fill repeats the window's background colour, so the pixmap blends in without transparency.
QPixmap backArrow() {
    QPixmap pm(38, 37);
    pm.fill(QColor(148, 192, 173));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 90, 160));
    p.setPen(Qt::NoPen);
    QPainterPath arrow;
    arrow.moveTo(4, 18.5);
    arrow.lineTo(18, 5);
    arrow.lineTo(18, 13);
    arrow.lineTo(34, 13);
    arrow.lineTo(34, 24);
    arrow.lineTo(18, 24);
    arrow.lineTo(18, 32);
    arrow.closeSubpath();
    p.drawPath(arrow);
    return pm;
}

} // namespace

TForm4::TForm4(TMainForm* main)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      m_main(main) {
    // No parent: the main window is disabled while this one is visible, and a
    // disabled parent would disable this window with it.
    setObjectName(QStringLiteral("Form4"));
    // Closing also destroys the window, so it must be created on the heap, and a method that goes
    // on after close() should work from local copies.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QCoreApplication::translate("TForm4", "Kavelo The list of video"));
    setFixedSize(688, 450);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(148, 192, 173));
    setPalette(pal);
    setAutoFillBackground(true);

    Memo1 = new TMemo(this, QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 8, 672, 377);

    Panel6 = new TPanel(this, QStringLiteral("Panel6"));
    Panel6->setGeometry(8, 393, 672, 49);
    p7 = widgets::makeButton(
        Panel6, QStringLiteral("p7"), QCoreApplication::translate("TForm4", "TO SHOW THE LIST"),
        QCoreApplication::translate("TForm4", "Press a key \"Enter\""), ChooserFace);
    Panel7 = widgets::makeButton(Panel6, QStringLiteral("Panel7"),
                                 QCoreApplication::translate("TForm4", "TO CREATE THE LIST"),
                                 QCoreApplication::translate("TForm4", "Press a key \"V\""),
                                 ChooserFace);
    p9 = widgets::makeButton(
        Panel6, QStringLiteral("p9"), QCoreApplication::translate("TForm4", "TO REMOVE THE LIST"),
        QCoreApplication::translate("TForm4", "Press a key \"Delete\""), RemoveFace);
    p8 = widgets::makeButton(
        Panel6, QStringLiteral("p8"), QCoreApplication::translate("TForm4", "TO CLOSE"),
        QCoreApplication::translate("TForm4", "Press a key \"S\""), RemoveFace);
    // The buttons start at 6, 172, 338 and 504, each 160 wide with a gap of 6; the last ends at
    // 664 inside the 672 wide panel.
    int x = 6;
    for (TPanel* b : {p7, Panel7, p9, p8}) {
        b->setGeometry(x, 8, 160, 33);
        x += 166;
    }
    // The window is built with the list view showing; showChooser swaps the two panels when the
    // chooser is wanted.
    Panel6->hide();

    Panel1 = new TPanel(this, QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 345, 672, 97);
    Panel2 = widgets::makeButton(Panel1, QStringLiteral("Panel2"),
                                 QCoreApplication::translate("TForm4", "TO REPRODUCE THE LIST"),
                                 QCoreApplication::translate("TForm4", "Press a key \"Enter\""),
                                 ListFace);
    Panel8 =
        widgets::makeButton(Panel1, QStringLiteral("Panel8"),
                            QCoreApplication::translate("TForm4", "REPRODUCTION 1 VIDEOS"),
                            QCoreApplication::translate("TForm4", "Press a key \"N\""), ListFace);
    Panel3 = widgets::makeButton(
        Panel1, QStringLiteral("Panel3"), QCoreApplication::translate("TForm4", "TO ADD VIDEO"),
        QCoreApplication::translate("TForm4", "Press a key \"B\""), ListFace);
    Panel5 = widgets::makeButton(
        Panel1, QStringLiteral("Panel5"), QCoreApplication::translate("TForm4", "TO REMOVE VIDEO"),
        QCoreApplication::translate("TForm4", "Press a key \"Delete\""), ListFace);
    Panel4 = widgets::makeButton(
        Panel1, QStringLiteral("Panel4"), QCoreApplication::translate("TForm4", "TO KEEP THE LIST"),
        QCoreApplication::translate("TForm4", "Press a key \"C\""), ListFace);
    Panel10 =
        widgets::makeButton(Panel1, QStringLiteral("Panel10"),
                            QCoreApplication::translate("TForm4", "TO HIDE THE LIST"),
                            QCoreApplication::translate("TForm4", "Press a key \"K\""), ListFace);
    widgets::layoutButtonRow({Panel2, Panel8, Panel3, Panel5, Panel4, Panel10},
                             QRect(4, 4, 664, 30), 4, 11);
    CheckBox1 = widgets::makeCheck(Panel1, QStringLiteral("CheckBox1"),
                                   QCoreApplication::translate("TForm4", "Edited video"),
                                   QCoreApplication::translate("TForm4", "Press a key \"Esc\""));
    CheckBox2 =
        widgets::makeCheck(Panel1, QStringLiteral("CheckBox2"),
                           QCoreApplication::translate("TForm4", "Continuous reproduction."));
    CheckBox3 = widgets::makeCheck(Panel1, QStringLiteral("CheckBox3"),
                                   QCoreApplication::translate("TForm4", "Adjustment of loudness"));
    CheckBox4 =
        widgets::makeCheck(Panel1, QStringLiteral("CheckBox4"),
                           QCoreApplication::translate("TForm4", "Auto. installation of loudness"));
    CheckBox5 = widgets::makeCheck(Panel1, QStringLiteral("CheckBox5"),
                                   QCoreApplication::translate("TForm4", "The big screen"),
                                   QCoreApplication::translate("TForm4", "Press a key \"M\""));
    CheckBox6 = widgets::makeCheck(Panel1, QStringLiteral("CheckBox6"),
                                   QCoreApplication::translate("TForm4", "Full name"));
    // Ticked by default, so playing from a new window asks for full screen unless the user clears
    // it.
    CheckBox5->setChecked(true);
    // Columns as wide as their texts, left of the return arrow.
    widgets::layoutCheckGrid({CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6}, 3,
                             QPoint(8, 42), 16, 26);
    Image1 = new TPanel(Panel1, QStringLiteral("Image1"));
    Image1->setGeometry(626, 50, 38, 37);
    Image1->setToolTip(QCoreApplication::translate("TForm4", "To return back - X"));
    Image1->setCursor(Qt::PointingHandCursor);
    auto* arrow = new QLabel(Image1);
    arrow->setPixmap(backArrow());
    arrow->setGeometry(0, 0, 38, 37);
    // Without this the label would take the mouse press and Image1 would not report a click.
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);

    connect(p7, &TPanel::clicked, this, &TForm4::p7Click);
    connect(Panel7, &TPanel::clicked, this, &TForm4::Panel7Click);
    connect(p9, &TPanel::clicked, this, &TForm4::p9Click);
    connect(p8, &TPanel::clicked, this, &TForm4::p8Click);
    connect(Panel2, &TPanel::clicked, this, &TForm4::Panel2Click);
    connect(Panel8, &TPanel::clicked, this, &TForm4::Panel8Click);
    connect(Panel3, &TPanel::clicked, this, &TForm4::Panel3Click);
    connect(Panel5, &TPanel::clicked, this, &TForm4::Panel5Click);
    connect(Panel4, &TPanel::clicked, this, &TForm4::Panel4Click);
    connect(Panel10, &TPanel::clicked, this, &TForm4::Panel10Click);
    connect(Image1, &TPanel::clicked, this, &TForm4::Image1Click);
    // The boxes are connected through clicked, which setChecked does not emit. The handlers can
    // therefore correct a box without being called again.
    connect(CheckBox1, &QCheckBox::clicked, this, &TForm4::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::clicked, this, &TForm4::CheckBox2Click);
    connect(CheckBox3, &QCheckBox::clicked, this, &TForm4::CheckBox3Click);
    connect(CheckBox4, &QCheckBox::clicked, this, &TForm4::CheckBox4Click);
    connect(CheckBox5, &QCheckBox::clicked, this, &TForm4::CheckBox5Click);
    connect(CheckBox6, &QCheckBox::clicked, this, &TForm4::CheckBox6Click);
    connect(Memo1, &TMemo::pressed, this, &TForm4::Memo1MouseDown);
    // A double click does what Enter does in the face that is showing.
    connect(Memo1, &TMemo::doubleClicked, this, [this] {
        if (chooserShown())
            p7Click();
        else
            Panel2Click();
    });
    // The result of FormShortCut tells the hook whether the key was used.
    auto* keys = new widgets::KeyHook(this, [this](int key) { return FormShortCut(key); });
    keys->reachControls(widgets::PressKey);
    widgets::centreOnScreen(this);
}

TForm4::~TForm4() {
    // The comparison matters because closeEvent has already cleared the pointer and Image1Click
    // may have opened another playlist window before this one is destroyed. That newer pointer
    // must survive.
    if (m_main && m_main->ListWindow == this) m_main->ListWindow = nullptr;
}

bool TForm4::chooserShown() const {
    // Asks whether the panel would show if the window did, so the answer is right even while the
    // window itself is hidden.
    return Panel6->isVisibleTo(this);
}

bool TForm4::memoFocused() const {
    // The second test counts the memo as focused when it is the window's remembered focus widget,
    // even though another window is active at the moment.
    return Memo1->hasFocus() || focusWidget() == Memo1;
}

// Takes the entry number from 1, so the mark is found at i - 1. The text depends on CheckBox6,
// which is why CheckBox6Click rebuilds all lines.
QString TForm4::entryLine(int i) const {
    const PlayerState& s = State();
    const char mark = i - 1 < s.ListMarks.size() ? s.ListMarks[i - 1] : '0';
    return lists::displayLine(s.ListFiles[i], mark, CheckBox6->isChecked());
}

void TForm4::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Spontaneous show events come from the window system, for instance after a minimised window
    // is restored, and must not reset the window's state.
    if (!e->spontaneous()) FormShow();
}

void TForm4::FormShow() {
    PlayerState& s = State();
    // Coming back after Panel10Click keeps the loaded list, its unsaved edits and the current
    // face. Any other opening starts afresh.
    if (s.ListWindowHidden) {
        s.ListWindowHidden = false;
    } else {
        s.ListsDir = s.ProgramDir;
        ListModified = false;
        ListDropPending = false;
        ListDroppedName.clear();
        if (s.ListWindowMode != 0) showChooser();
    }
    // A move begun with one Ctrl+click before the window was hidden is forgotten.
    CtrlClickCount = 0;
    if (m_main) m_main->setEnabled(false);
}

void TForm4::showChooser() {
    Memo1->clearLines();
    Panel1->hide();
    Panel6->show();
    // The chooser's button panel is lower than that of the list view, so the memo may reach down
    // to 385, 8 above Panel6 at 393.
    Memo1->resize(Memo1->width(), 377);
    setWindowTitle(QCoreApplication::translate("TForm4", "Kavelo Lists of video"));
    Memo1->setLines(listFileNames());
}

void TForm4::closeEvent(QCloseEvent* e) {
    PlayerState& s = State();
    // Enabled before the activation and focus calls at the end, since a disabled widget cannot
    // take the focus.
    if (m_main && !m_main->isEnabled()) m_main->setEnabled(true);
    s.ListWindowMode = 0;
    s.ListWindowHidden = false;
    setAcceptDrops(false);
    // Cleared here and not left to the destructor, which runs later, so that the main window stops
    // pointing at a closed window at once.
    if (m_main && m_main->ListWindow == this) m_main->ListWindow = nullptr;
    QWidget::closeEvent(e);
    if (m_main) {
        m_main->activateWindow();
        m_main->setFocus();
    }
}

void TForm4::dragEnterEvent(QDragEnterEvent* e) {
    if (!widgets::droppedFiles(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void TForm4::dropEvent(QDropEvent* e) {
    DropFiles(widgets::droppedFiles(e->mimeData()));
    e->acceptProposedAction();
}

void TForm4::DropFiles(const QStringList& files) {
    // Drops are switched on by p7Click once a list is loaded, so files cannot be dropped on the
    // chooser.
    if (!acceptDrops() || files.isEmpty()) return;
    activateWindow();
    ListDropPending = false;
    // Only the first file of a drop is used. Panel3Click sees the pending flag and inserts this
    // name without opening the file dialog.
    ListDroppedName = files.first();
    ListDropPending = true;
    Panel3Click();
}

// --- Chooser -------------------------------------------------------------

void TForm4::p7Click() {
    // Each check returns before the state is touched, and loadList changes memory only on success.
    // After any failure the chooser stays up and the list held before is intact.
    PlayerState& s = State();
    Memo1->setFocus();
    if (!QFileInfo(listsFolder()).isDir()) {
        platform::showMessage(this, CreateList());
        return;
    }
    const QString name = Memo1->line(Memo1->caretLine());
    if (name.isEmpty()) {
        platform::showMessage(this, texts::ChooseLine());
        return;
    }
    const QString path = records::dataPath(listsFolder(), name);
    // The name is tested before the disk is asked about it. A file that disappeared after the
    // chooser was filled gets the same message.
    if (!lists::isValidListName(name) || !platform::isRegularFile(path)) {
        platform::showMessage(this, NoSuchFile());
        return;
    }
    const lists::ListFileResult r = lists::loadList(path, s);
    if (r.status == lists::ListFileStatus::NotAList) {
        platform::showMessage(this, texts::NotAList());
        return;
    }
    if (r.status == lists::ListFileStatus::Failed) {
        platform::showError(this, r.error);
        return;
    }
    // Set only once the list is in memory, so the path always names the list held.
    s.ListFilePath = path;
    s.StopListName = name;

    // The taller button panel starts at 345, so the memo shrinks to end at 337. This undoes the
    // size set by showChooser.
    Memo1->resize(Memo1->width(), 329);
    Panel6->hide();
    Panel1->show();
    setWindowTitle(QCoreApplication::translate("TForm4", "Kavelo The list of video"));
    s.ListRecordLoudness = false;
    s.ListApplyLoudness = false;
    s.ListHasLoudness = false;
    QStringList lines;
    // The marks can be indexed directly here because listToState has just stored one for each
    // entry.
    for (int i = 1; i <= s.ListCount; ++i)
        lines << lists::displayLine(s.ListFiles[i], s.ListMarks[i - 1], false);
    Memo1->setLines(lines);
    s.ListPlaying = false;
    s.ListContinuous = false;
    s.FullScreenWanted = false;
    s.ListFoundCount = 0;
    // One entry with a stored loudness is enough to switch its use on. Without any, CheckBox4Click
    // keeps the option off.
    if (lists::hasStoredLoudness(s)) {
        s.ListHasLoudness = true;
        CheckBox4->setChecked(true);
        s.ListApplyLoudness = true;
    }
    setAcceptDrops(true);
}

void TForm4::Panel7Click() {
    // exec() runs its own event loop, so this method can be entered again while the dialog is
    // open; the pointer stops a second one. It refers to a local object and must be reset as soon
    // as exec() returns.
    if (CreateWindow) return;
    TForm3 form(this, Memo1);
    CreateWindow = &form;
    form.exec();
    CreateWindow = nullptr;
}

void TForm4::p9Click() {
    Memo1->setFocus();
    const int line = Memo1->caretLine();
    const QString name = Memo1->line(line);
    if (name.isEmpty()) {
        platform::showMessage(this, texts::ChooseLine());
        return;
    }
    if (lists::isValidListName(name))
        QFile::remove(records::dataPath(listsFolder(), name)); // a failure is silent
    // The line goes whether or not the file could be deleted. The next showChooser reads the
    // folder again and would show a file that is still there.
    Memo1->removeLine(line);
}

void TForm4::p8Click() {
    close();
}

// --- List view: play, hide, return, options ------------------------------

void TForm4::Panel2Click() {
    PlayerState& s = State();
    s.ListIndex = 0;
    s.ListMissingCount = 0;
    s.KeepRestoreBounds = false;
    s.ListStartIndex = 1;
    s.ListStepBack = false;
    s.ShowPanelOnOpen = false;
    // The flag is lowered before the keep so that Panel4Click does not show its "The list is kept"
    // message, and raised again on failure so the edits still count as unsaved.
    if (ListModified) {
        ListModified = false;
        // A list that could not be kept is not played: its file no longer
        // matches the entries, and stored loudness would land on the wrong ones.
        if (!Panel4Click()) {
            ListModified = true;
            return;
        }
    }
    if (memoFocused()) s.ListStartIndex = Memo1->caretLine() + 1;
    s.ListPlaying = true;
    if (CheckBox2->isChecked()) s.ListContinuous = true;
    if (CheckBox5->isChecked()) {
        s.FullScreenWanted = true;
        if (m_main) m_main->setCursor(Qt::BlankCursor);
        s.CursorHidden = true;
    } else {
        s.FullScreenWanted = false;
    }
    // The state is complete by now. The main window is enabled before its command runs, and
    // close() comes last because closeEvent resets the window mode and leads to the destruction of
    // this object.
    hide();
    if (m_main) {
        m_main->setEnabled(true);
        m_main->poClick();
    }
    close();
}

void TForm4::Panel8Click() {
    PlayerState& s = State();
    Memo1->setFocus();
    int e = Memo1->caretLine();
    if (e == s.ListCount) e = s.ListCount - 1;
    if (Memo1->line(e).isEmpty()) {
        platform::showMessage(this, texts::ChooseLine());
        return;
    }
    const int entry = e + 1;
    const QString path = s.ListFiles[entry];
    if (!platform::isPresentNonFolder(path)) {
        platform::showMessage(this, NoSuchFile());
        return;
    }
    s.ListPlaying = false;
    // Lowering the flag first keeps the confirmation message away. The result is not used, as a
    // single video is opened by its path and not through the list file.
    if (ListModified) {
        ListModified = false;
        Panel4Click();
    }
    // The mark decides which request is made: '1' asks for playback as an edited film, '0' for a
    // plain open. Each branch sets ResumeEdited to match.
    if (s.ListMarks[entry - 1] == '1') {
        s.EditedFileName = path;
        s.PlayEditedRequest = true;
        s.ResumeEdited = true;
    } else {
        s.RequestedFileName = path;
        s.OpenRequest = true;
        s.ResumeEdited = false;
    }
    // The choices are copied now, so the steps after poClick and close() depend neither on this
    // window's controls nor on list values changed meanwhile.
    const bool bigScreen = CheckBox5->isChecked();
    const bool applyLoudness = CheckBox4->isChecked();
    const int loudness = s.ListLoudness[entry];
    TMainForm* main = m_main;
    hide();
    if (!main) {
        close();
        return;
    }
    main->setEnabled(true);
    main->poClick();
    close();
    if (bigScreen) {
        // M1Click acts on the opposite of the state it finds, so FullScreen is set to false here
        // to make it enter the big screen.
        s.FullScreen = false;
    } else {
        // Taken for a full-screen window, the big-screen command restores these
        // bounds: the window keeps its size and place.
        s.FullScreen = true;
        s.RestoreBounds = {main->width(),
                           main->height(),
                           main->x(),
                           main->y(),
                           main->panelVideo->width(),
                           main->panelVideo->height()};
    }
    main->M1Click();
    // A loudness of 0 means none is stored and leaves the volume alone. A stored -1200, that is
    // -12 decibels, is applied and shown on the main window.
    if (applyLoudness && loudness < 0) {
        if (s.MediaPlayer) s.MediaPlayer->SetVolume(loudness);
        main->showLoudnessFill(LoudnessFillWidth(loudness));
    }
}

// Hides without closing, so the object and its unsaved edits remain. ListWindowHidden makes the
// next FormShow skip its reset.
void TForm4::Panel10Click() {
    if (m_main) m_main->setEnabled(true);
    State().ListWindowHidden = true;
    hide();
    if (m_main) m_main->setFocus();
}

void TForm4::Image1Click() {
    // Copied because close() sets this window on its way to destruction. closeEvent has also
    // cleared ListWindow by the time f7Click runs.
    TMainForm* main = m_main;
    close();
    if (main) main->f7Click(); // a new playlist window, on the chooser
}

void TForm4::CheckBox2Click() {
    State().ListContinuous = CheckBox2->isChecked();
    Memo1->setFocus();
}

void TForm4::CheckBox3Click() {
    PlayerState& s = State();
    // Recording loudness is refused while continuous play is on, and the box is cleared to show
    // it. Otherwise, switching recording on for a list without stored values also switches their
    // use off.
    if (s.ListContinuous) {
        CheckBox3->setChecked(false);
        s.ListRecordLoudness = false;
    } else if (CheckBox3->isChecked()) {
        s.ListRecordLoudness = true;
        if (!s.ListHasLoudness) {
            CheckBox4->setChecked(false);
            s.ListApplyLoudness = false;
        }
    } else {
        s.ListRecordLoudness = false;
    }
    Memo1->setFocus();
}

void TForm4::CheckBox4Click() {
    PlayerState& s = State();
    // Stored loudness can be applied only when the loaded list has some, so the box springs back
    // when it has none.
    if (!s.ListHasLoudness) {
        CheckBox4->setChecked(false);
        s.ListApplyLoudness = false;
    } else {
        s.ListApplyLoudness = CheckBox4->isChecked();
    }
    Memo1->setFocus();
}

// Stores nothing: the box is read when play starts, in Panel2Click and Panel8Click.
void TForm4::CheckBox5Click() {
    Memo1->setFocus();
}

// --- List view: editing --------------------------------------------------

void TForm4::insertAtCaret(const QString& path) {
    PlayerState& s = State();
    const int e = qMin(Memo1->caretLine(), s.ListCount);
    if (!lists::insertEntry(s, e + 1, path))
        return; // full, or a path longer than a list file holds
    ListModified = true;
    // Comes after insertEntry because entryLine reads the text from the state.
    Memo1->insertLine(e, entryLine(e + 1)); // the caret ends below the new line
}

void TForm4::Panel3Click() {
    PlayerState& s = State();
    if (!memoFocused()) {
        platform::showMessage(this, texts::ChooseLine());
        return;
    }
    // A pending drop is used up even when its file is refused, so the next call opens the dialog
    // again.
    if (ListDropPending) {
        ListDropPending = false;
        if (s.ListCount < lists::MaxEntries && platform::isPresentNonFolder(ListDroppedName))
            insertAtCaret(ListDroppedName);
    } else {
        // The last opened name is offered once as the preset and then forgotten, even if the
        // dialog is cancelled.
        const QString preset = s.LastOpenedName;
        s.LastOpenedName.clear();
        const QStringList chosen = platform::openFileNames(this, {}, preset);
        if (chosen.isEmpty()) return;
        // The count is tested for each file because every insertion raises it: with 998 entries
        // and 5 valid files chosen, the first 2 go in. As the caret moves below each new line, the
        // files keep their order.
        for (const QString& f : chosen)
            if (s.ListCount < lists::MaxEntries && platform::isPresentNonFolder(f))
                insertAtCaret(f);
    }
    Memo1->setFocus();
    // The caret now stands below what was inserted, and that line is where
    // "TO REPRODUCE THE LIST" starts: it shows chosen, as a click shows it,
    // and in view, so the list never starts past entries the user cannot see
    // were passed over.
    Memo1->selectCaretLine();
    Memo1->ensureCursorVisible();
}

void TForm4::Panel5Click() {
    PlayerState& s = State();
    // The last remaining entry cannot be removed, since decodeList refuses a file with a count of
    // 0.
    if (s.ListCount <= 1) return;
    ListModified = true;
    const int e = Memo1->caretLine();
    // A caret below the entries removes the last one, and this case does not ask for the focus.
    if (e >= s.ListCount) {
        Memo1->removeLine(Memo1->lineCount() - 1);
        lists::removeEntry(s, s.ListCount);
        return;
    }
    if (!memoFocused()) {
        platform::showMessage(this, texts::ChooseLine());
        return;
    }
    Memo1->removeLine(e);
    // The memo counts lines from 0 and the list counts entries from 1; both removals must name the
    // same entry.
    lists::removeEntry(s, e + 1);
}

// Returns false after telling the user why. Panel2Click relies on this to hold back playback when
// the file could not be written.
bool TForm4::Panel4Click() {
    PlayerState& s = State();
    const lists::ListFileResult r = lists::keepList(s.ListFilePath, s);
    if (r.status == lists::ListFileStatus::NotAList) {
        platform::showMessage(this, texts::NotAList());
        return false;
    }
    if (r.status == lists::ListFileStatus::Failed) {
        platform::showError(this, r.error);
        return false;
    }
    if (s.ListWindowMode == 1) s.ListWindowMode = 2;
    // The confirmation appears only for unsaved edits. Callers that want a quiet keep lower
    // ListModified beforehand.
    if (ListModified)
        platform::showMessage(this, QCoreApplication::translate("TForm4", "The list is kept"));
    ListModified = false;
    return true;
}

// Moves an entry with two Ctrl+clicks: the first picks the line, the second its new place. A click
// without Ctrl, or with another button, drops a move that was begun.
void TForm4::Memo1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    if (chooserShown()) return;
    if (button != Qt::LeftButton || !(modifiers & Qt::ControlModifier)) {
        CtrlClickCount = 0;
        return;
    }
    const int e = Memo1->caretLine();
    const bool listLine = e <= Memo1->lineCount() - 1;
    if (CtrlClickCount == 0) {
        if (listLine) {
            MoveFromLine = e;
            CtrlClickCount = 1;
        } else {
            platform::showMessage(this, QCoreApplication::translate("TForm4", "Empty line"));
        }
        return;
    }
    CtrlClickCount = 0;
    if (!listLine) {
        platform::showMessage(this, QCoreApplication::translate("TForm4", "Empty line"));
        return;
    }
    MoveToLine = e;
    // A second click on the same line ends the move without marking the list as modified.
    if (MoveToLine == MoveFromLine) return;
    const QString text = Memo1->line(MoveFromLine);
    Memo1->removeLine(MoveFromLine);
    Memo1->insertLine(MoveToLine, text);
    Memo1->setCaret(MoveToLine); // the moved entry stays the chosen one
    lists::moveEntry(State(), MoveFromLine + 1, MoveToLine + 1);
    ListModified = true;
}

void TForm4::CheckBox1Click() {
    PlayerState& s = State();
    const int line = Memo1->caretLine();
    const int column = Memo1->caretColumn();
    // A caret below the list means the last entry, and an empty list ends the method here.
    int k = line + 1;
    if (k > s.ListCount) k = s.ListCount;
    if (k < 1) return;
    const QString path = s.ListFiles[k];
    // The stored mark is toggled and the box then set to agree with it. The box's own state is not
    // consulted because Esc calls this method without changing the box.
    if (s.ListMarks[k - 1] != '1') {
        // An entry may be marked as edited only if an edit record exists for its file; removing
        // the mark needs no such check.
        if (!editing::hasEditRecord(s.ListsDir, path)) {
            platform::showMessage(
                this, QCoreApplication::translate("TForm4", "File ") + QFileInfo(path).fileName() +
                          QCoreApplication::translate("TForm4", " It is not edited"));
            CheckBox1->setChecked(false);
            return;
        }
        s.ListMarks[k - 1] = '1';
        CheckBox1->setChecked(true);
    } else {
        s.ListMarks[k - 1] = '0';
        CheckBox1->setChecked(false);
    }
    Memo1->replaceLine(k - 1, entryLine(k));
    // Puts the caret back at its line and column after the line was replaced, unless it stood
    // below the entries.
    if (line < s.ListCount) Memo1->setCaret(line, column);
    Memo1->setFocus();
    ListModified = true;
}

void TForm4::CheckBox6Click() {
    QStringList lines;
    for (int i = 1; i <= State().ListCount; ++i)
        lines << entryLine(i);
    Memo1->setLines(lines);
    Memo1->setFocus();
}

void TForm4::ExportM3u8() {
    const PlayerState& s = State();
    if (s.ListCount == 0) return;
    // The suggested name drops the list's last extension: "films.old.ini" becomes "films.old.m3u8"
    // in the home folder.
    const QString start = QDir::homePath() + u'/' +
                          (s.StopListName.isEmpty() ? QStringLiteral("list.ini") : s.StopListName)
                              .section(u'.', 0, -2) +
                          QStringLiteral(".m3u8");
    QString target = platform::saveFileName(
        this, QCoreApplication::translate("TForm4", "Export the list as M3U8"), start,
        QCoreApplication::translate("TForm4", "M3U8 playlists (*.m3u8)"));
    if (target.isEmpty()) return;
    // The suffix is added to the typed name and does not replace an extension already there.
    if (lists::playlistKindOf(target) != lists::PlaylistKind::M3u)
        target += QStringLiteral(".m3u8");
    QList<lists::ExportEntry> entries;
    // A file whose length is not known is exported with -1 seconds.
    for (int i = 1; i <= s.ListCount; ++i)
        entries.append({s.ListFiles[i], s.KnownSeconds.value(s.ListFiles[i], -1)});
    const QByteArray bytes = lists::writeM3u8(entries, QFileInfo(target).absolutePath());
    if (const records::IoStatus st = records::replaceFile(target, bytes); !st)
        platform::showError(this, st.message);
}

namespace {
// The window's key map. Each key acts in one or both faces of the window (the
// chooser and the list view); in a face without an action the key is left to
// the focused control. A key with an action is used up even when the action
// finds its button disabled.
using KeyAction = void (*)(TForm4&);
struct ListKey {
    int key;
    KeyAction inChooser;
    KeyAction inList;
};

// Calling the click method directly would bypass a disabled button, so the state of the button is
// tested here.
void chooserEnter(TForm4& f) {
    if (f.p7->isEnabled()) f.p7Click();
}
void chooserDelete(TForm4& f) {
    if (f.p9->isEnabled()) f.p9Click();
}
void listEnter(TForm4& f) {
    f.Panel2Click();
}

// Both Return and the keypad's Enter are listed because Qt reports them as different keys. M
// changes the box through setChecked, so CheckBox5Click does not run and the focus stays where it
// is.
const ListKey ListKeys[] = {
    {Qt::Key_Return, chooserEnter, listEnter},
    {Qt::Key_Enter, chooserEnter, listEnter},
    {Qt::Key_Escape, nullptr, [](TForm4& f) { f.CheckBox1Click(); }},
    {Qt::Key_S, [](TForm4& f) { f.p8Click(); }, nullptr},
    {Qt::Key_Delete, chooserDelete, [](TForm4& f) { f.Panel5Click(); }},
    {Qt::Key_C, nullptr, [](TForm4& f) { f.Panel4Click(); }},
    {Qt::Key_B, nullptr, [](TForm4& f) { f.Panel3Click(); }},
    {Qt::Key_V, [](TForm4& f) { f.Panel7Click(); }, nullptr},
    {Qt::Key_X, nullptr, [](TForm4& f) { f.Image1Click(); }},
    {Qt::Key_N, nullptr, [](TForm4& f) { f.Panel8Click(); }},
    {Qt::Key_K, [](TForm4& f) { f.Panel10Click(); }, [](TForm4& f) { f.Panel10Click(); }},
    {Qt::Key_G, nullptr, [](TForm4& f) { f.ExportM3u8(); }},
    {Qt::Key_M, [](TForm4& f) { f.CheckBox5->setChecked(!f.CheckBox5->isChecked()); },
     [](TForm4& f) { f.CheckBox5->setChecked(!f.CheckBox5->isChecked()); }},
};
} // namespace

// The first row with the key decides. Returning false leaves the key to the focused control. An
// action may have closed the window, so nothing of this object should be used after it returns.
bool TForm4::FormShortCut(int key) {
    const bool chooser = chooserShown();
    for (const ListKey& k : ListKeys) {
        if (k.key != key) continue;
        const KeyAction action = chooser ? k.inChooser : k.inList;
        if (!action) return false;
        action(*this);
        return true;
    }
    return false;
}
