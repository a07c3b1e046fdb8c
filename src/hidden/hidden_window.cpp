#include "hidden/hidden_window.h"
#include <QCoreApplication>

#include "app/player_state.h"
#include "hidden/hidden_list_file.h"
#include "hidden/hidden_state.h"
#include "hidden/hidden_store.h"
#include "hidden/password.h"
#include "hidden/reconcile.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/shell.h"
#include "platform/wait_for.h"
#include "records/safe_file.h"
#include "widgets/keyboard_reach.h"
#include "widgets/panel.h"
#include "widgets/window_parts.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <thread>

using namespace hidden;

namespace {

const QColor WindowColor(0, 217, 217);
const QColor Face(0, 255, 255);
static QString PictureFilter() {
    return QCoreApplication::translate(
        "TForm16",
        "Files (*.jpg *.jpeg *.bmp *.ico *.png *.gif *.tif *.wmf *.emf *.jpe *.jpa *.dib *.tiff "
        "*.jfif *.rle)");
}

// The hourglass while a slow step runs.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

// Runs a password hash on a worker thread while the window goes on painting
// under the busy cursor; input (a second Enter, a close) is held until it is
// done, so a second check never runs inside the first.
template <typename Work> auto offGuiThread(Work work) {
    BusyCursor busy;
    decltype(work()) result{};
    platform::WaitFor wait(platform::Input::Held);
    std::thread worker([&, done = wait.finisher()] {
        result = work();
        done();
    });
    wait.run();
    worker.join();
    return result;
}

void wipe(QString& s) {
    s.fill(QChar(0));
    s.clear();
}

QString missingText(Kind kind) {
    return kind == Kind::Folder
               ? QCoreApplication::translate("TForm16", "This folder is not present")
               : QCoreApplication::translate("TForm16", "This file is not present");
}

// A folder path without a trailing separator ("/" stays).
QString withoutTrailingSlash(QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

QString TForm16::prompt() {
    return QCoreApplication::translate("TForm16", "              Enter the password");
}

TForm16::TForm16(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint) {
    setObjectName(QStringLiteral("Form16"));
    setWindowTitle(
        QCoreApplication::translate("TForm16", "Kavelo the List of latent video, a photo "));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, WindowColor);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* bar = new QMenuBar(this);
    mmf = bar->addMenu(QCoreApplication::translate("TForm16", "File"));
    mmop = mmf->addAction(QCoreApplication::translate("TForm16", "To open a folder"));
    mmof = mmf->addAction(QCoreApplication::translate("TForm16", "To open a file"));
    mmc = mmf->addAction(QCoreApplication::translate("TForm16", "To hide - X"));
    mmp = mmf->addAction(QCoreApplication::translate("TForm16", "To show - Z"));
    mmv = mmf->addAction(QCoreApplication::translate("TForm16", "Exit"));
    mmc2 = bar->addMenu(QCoreApplication::translate("TForm16", "The list"));
    mms = mmc2->addAction(QCoreApplication::translate("TForm16", "To save"));
    mmu = mmc2->addAction(QCoreApplication::translate("TForm16", "To remove - Delete"));
    mmuv = mmc2->addAction(QCoreApplication::translate("TForm16", "To remove all"));
    mmo = mmc2->addAction(QCoreApplication::translate("TForm16", "To cancel changes"));
    mmi = mmc2->addAction(QCoreApplication::translate("TForm16", "To change the password"));
    connect(mmop, &QAction::triggered, this, &TForm16::mmopClick);
    connect(mmof, &QAction::triggered, this, &TForm16::mmofClick);
    connect(mmc, &QAction::triggered, this, &TForm16::HideClick);
    connect(mmp, &QAction::triggered, this, &TForm16::ShowClick);
    connect(mmv, &QAction::triggered, this, &QWidget::close);
    connect(mms, &QAction::triggered, this, &TForm16::SaveList);
    connect(mmu, &QAction::triggered, this, &TForm16::RemoveClick);
    connect(mmuv, &QAction::triggered, this, &TForm16::mmuvClick);
    connect(mmo, &QAction::triggered, this, &TForm16::mmoClick);
    connect(mmi, &QAction::triggered, this, &TForm16::mmiClick);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    QFont lf = ListBox1->font();
    lf.setPixelSize(13);
    ListBox1->setFont(lf);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    Panel1 = new TPanel(this, QStringLiteral("Panel1"));
    Panel1->setColor(WindowColor);
    struct Def {
        TPanel** slot;
        const char* name;
        const char* caption;
        const char* hint;
        void (TForm16::*run)();
    } defs[] = {
        {&p2, "p2", QT_TRANSLATE_NOOP("TForm16", " OPEN THE VIDEO"),
         QT_TRANSLATE_NOOP("TForm16", "To open video \"Enter\""), &TForm16::p2Click},
        {&p3, "p3", QT_TRANSLATE_NOOP("TForm16", " OPEN THE PHOTO"),
         QT_TRANSLATE_NOOP("TForm16", "To open the photo \"F \""), &TForm16::p3Click},
        {&Panel6, "Panel6", QT_TRANSLATE_NOOP("TForm16", " SHOW"),
         QT_TRANSLATE_NOOP("TForm16", "To show \"Z\""), &TForm16::ShowClick},
        {&Panel7, "Panel7", QT_TRANSLATE_NOOP("TForm16", " HIDE"),
         QT_TRANSLATE_NOOP("TForm16", "To hide \"X\""), &TForm16::HideClick},
        {&Panel8, "Panel8", QT_TRANSLATE_NOOP("TForm16", "OPEN"),
         QT_TRANSLATE_NOOP("TForm16", "To open a file, a folder \"O\""), &TForm16::Panel8Click},
        {&Panel5, "Panel5", QT_TRANSLATE_NOOP("TForm16", " REMOVE"),
         QT_TRANSLATE_NOOP("TForm16", "To remove \"Delete\""), &TForm16::RemoveClick},
        {&Panel4, "Panel4", QT_TRANSLATE_NOOP("TForm16", "SAVE"),
         QT_TRANSLATE_NOOP("TForm16", "To save the list \"S\""), nullptr},
    };
    for (const Def& d : defs) {
        *d.slot = widgets::makeButton(Panel1, QString::fromLatin1(d.name),
                                      QCoreApplication::translate("TForm16", d.caption),
                                      QCoreApplication::translate("TForm16", d.hint), Face);
        if (d.run) connect(*d.slot, &TPanel::clicked, this, d.run);
    }
    connect(Panel4, &TPanel::clicked, this, [this] { SaveList(); });

    Panel2 = new TPanel(this, QStringLiteral("Panel2"));
    Panel2->setColor(WindowColor);
    Edit1 = new QLineEdit(Panel2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    QFont ef = Edit1->font();
    ef.setPixelSize(13);
    Edit1->setFont(ef);
    QPalette ep = Edit1->palette();
    ep.setColor(QPalette::Text, QColor(0, 0, 128));
    Edit1->setPalette(ep);
    Edit1->setReadOnly(true);
    // The masked entry shows '*' for every character.
    Edit1->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    Edit1->setMaxLength(32767);
    Edit1->setAccessibleName(QCoreApplication::translate("TForm16", "Password"));
    Panel3 = widgets::makeButton(Panel2, QStringLiteral("Panel3"),
                                 QCoreApplication::translate("TForm16", "To open"),
                                 QCoreApplication::translate("TForm16", "To open \"Enter\""), Face);
    connect(Panel3, &TPanel::clicked, this, &TForm16::Panel3Click);

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, &TForm16::Timer1Timer);

    auto* keys = new widgets::KeyHook(
        this, [this](int key) { return FormShortCut(key) || MenuBarKey(key); });
    keys->reachControls(widgets::PressKey);

    ProgramFileName = QCoreApplication::applicationFilePath();
    setMinimumSize(664, 432);
    resize(664, 432);
    setLocked(true);
    Edit1->setText(prompt());
    setAcceptDrops(true);
    Timer1->start();
    widgets::centreOnScreen(this);
}

TForm16::~TForm16() {
    wipeEntry();
}

void TForm16::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    QWidget* bar = findChild<QMenuBar*>();
    const int top = bar ? bar->sizeHint().height() : 0;
    if (bar) bar->setGeometry(0, 0, width(), top);
    constexpr int Margin = 8, BarHeight = 44;
    ListBox1->setGeometry(Margin, top + Margin, width() - 2 * Margin,
                          height() - top - 3 * Margin - BarHeight);
    const QRect bottom(Margin, height() - Margin - BarHeight, width() - 2 * Margin, BarHeight);
    Panel1->setGeometry(bottom);
    Panel2->setGeometry(bottom);
    widgets::layoutButtonRow({p2, p3, Panel6, Panel7, Panel8, Panel5, Panel4},
                             QRect(0, 4, bottom.width(), BarHeight - 8), 6, 13);
    Panel3->setGeometry(bottom.width() - 120, 4, 120, BarHeight - 8);
    Edit1->setGeometry(0, 4, bottom.width() - 128, BarHeight - 8);
}

bool TForm16::locked() const {
    return Panel2->isVisibleTo(this);
}

void TForm16::setLocked(bool on) {
    Panel2->setVisible(on);
    Panel1->setVisible(!on);
    mmf->setEnabled(!on);
    mmc2->setEnabled(!on);
    mmf->menuAction()->setEnabled(!on);
    mmc2->menuAction()->setEnabled(!on);
}

void TForm16::Timer1Timer() {
    Timer1->stop();
    Edit1->clear();
    QFont f = Edit1->font();
    f.setPointSize(18);
    Edit1->setFont(f);
    Edit1->setEchoMode(QLineEdit::Password);
    Edit1->setReadOnly(false);
    m_entryReady = true;
    Edit1->setFocus();
}

void TForm16::wipeEntry() {
    QString text = Edit1->text();
    wipe(text);
    Edit1->clear();
}

QStringList TForm16::lines() const {
    QStringList out;
    for (int i = 0; i < ListBox1->count(); ++i)
        out << ListBox1->item(i)->text();
    return out;
}

void TForm16::setLines(const QStringList& lines) {
    ListBox1->clear();
    ListBox1->addItems(lines);
}

int TForm16::selectedRow() const {
    const QListWidgetItem* item = ListBox1->currentItem();
    return item && item->isSelected() ? ListBox1->row(item) : -1;
}

int TForm16::lineWidth(const QString& line) const {
    QFont f = ListBox1->font();
    f.setPointSize(10);
    return QFontMetrics(f).horizontalAdvance(line);
}

void TForm16::widthUpdate(const QString& line) {
    ListWidth = qMax(ListWidth, int32_t(lineWidth(line)));
}

void TForm16::recomputeWidth() {
    ListWidth = 0;
    for (const QString& l : lines())
        widthUpdate(l);
}

void TForm16::appendLine(const QString& line) {
    ListBox1->addItem(line);
    widthUpdate(line);
}

void TForm16::Panel3Click() {
    // Until the masked entry is ready, Edit1 holds the prompt, never a password.
    if (!m_entryReady || !locked()) return;
    QString entry = Edit1->text().left(MaxPasswordChars);
    if (entry.isEmpty()) return;

    records::IoStatus st = ensureLatentFolder();
    if (!st) {
        wipe(entry);
        platform::showError(this, st.message);
        return;
    }

    enum class Result { Accepted, Spoiled, Wrong } result = Result::Accepted;
    const QString path = passwordPath();
    if (!QFileInfo::exists(path)) {
        const QByteArray verifier = offGuiThread([&] { return makeVerifier(entry); });
        st = verifier.isEmpty() ? records::IoStatus::fromErrno(EIO)
                                : writePrivateFile(path, verifier);
        wipe(entry);
        if (!st) {
            platform::showError(this, st.message);
            return;
        }
    } else {
        records::IoStatus readStatus;
        // A verifier is 56 bytes and the plain form at most 2001: a larger
        // file opens with no entry, and is left as it is.
        const auto bytes = records::readWholeFile(path, &readStatus, 4096);
        if (!bytes && readStatus.code != EFBIG) {
            wipe(entry);
            platform::showError(this, readStatus.message);
            return;
        }
        Check check{Verdict::NoMatch, false};
        if (bytes) {
            check = offGuiThread([&] { return checkPassword(*bytes, entry); });
            if (check.verdict == Verdict::Match && check.upgrade) {
                // A failed upgrade keeps the old file, which still opens the list.
                const QByteArray verifier = offGuiThread([&] { return makeVerifier(entry); });
                if (!verifier.isEmpty()) writePrivateFile(path, verifier);
            }
        }
        wipe(entry);
        result = check.verdict == Verdict::Match     ? Result::Accepted
                 : check.verdict == Verdict::Spoiled ? Result::Spoiled
                                                     : Result::Wrong;
    }
    if (PasswordChanging) {
        PasswordChanging = false;
        result = Result::Accepted;
    }

    switch (result) {
    case Result::Accepted:
        unlock();
        break;
    case Result::Spoiled:
        wipeEntry();
        platform::showMessage(
            this, QCoreApplication::translate(
                      "TForm16", "The file with the password is spoiled, enter the new password"));
        if (const records::IoStatus del = removeFile(path); !del)
            platform::showError(this, del.message);
        break;
    case Result::Wrong:
        platform::showMessage(this,
                              QCoreApplication::translate("TForm16", "The password not correct"));
        break;
    }
}

void TForm16::unlock() {
    wipeEntry();
    setLocked(false);
    LoadList();
    if (ListBox1->count() > 0) {
        Reconcile();
        ListBox1->setFocus();
    }
}

void TForm16::LoadList() {
    const QString path = latentListPath();
    if (!platform::isRegularFile(path) || platform::fileSize(path) <= 5) return;
    records::IoStatus st;
    const auto bytes = records::readWholeFile(path, &st, MaxListFileBytes);
    ListFile file;
    if (bytes) {
        file = decodeListFile(*bytes);
    } else if (st.code == EFBIG) {
        file.state = ReadState::Damaged;
    } else {
        platform::showError(this, st.message);
        return;
    }
    if (file.state == ReadState::Damaged) {
        platform::showMessage(this, QCoreApplication::translate(
                                        "TForm16", "The file of the list is damaged. It is kept as "
                                                   "it is until the list is saved."));
        return;
    }
    if (file.state != ReadState::Loaded) return;
    SavedListWidth = ListWidth = file.width;
    setLines(file.lines);
    if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
    SavedListText = file.text;
}

bool TForm16::SaveList() {
    if (!ListChanged) return true;
    const QStringList current = lines();
    if (current.isEmpty()) {
        const records::IoStatus st = removeFile(latentListPath());
        if (!st) platform::showError(this, st.message);
        return st.ok();
    }
    records::IoStatus st = ensureLatentFolder();
    if (st) st = writePrivateFile(latentListPath(), encodeListFile(ListWidth, current));
    if (!st) {
        platform::showError(this, st.message);
        return false;
    }
    SavedListText = joinListText(current);
    SavedListWidth = ListWidth;
    ListChanged = false;
    return true;
}

void TForm16::Reconcile() {
    if (ListBox1->count() == 0) return;
    BusyCursor busy;
    const Reconciled r = reconcile(lines());
    setLines(r.lines);
    if (r.removed) {
        recomputeWidth();
        ListChanged = true;
    }
    if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
}

void TForm16::mmopClick() {
    if (locked()) return;
    QString path;
    if (DropKind == 1) {
        path = DroppedPath;
        DropKind = 0;
    } else {
        path =
            platform::chooseFolder(this, QCoreApplication::translate("TForm16", "Choose a folder"));
        if (path.isEmpty()) return;
        if (!QFileInfo(path).isDir()) {
            platform::showMessage(
                this, QCoreApplication::translate("TForm16", "This folder is not present."));
            return;
        }
    }
    path = withoutTrailingSlash(path);
    if (path.size() > MaxListedPathChars) {
        platform::showMessage(this, QCoreApplication::translate(
                                        "TForm16", "The path is longer than 1000 characters."));
        return;
    }
    appendLine(makeLine(path, Kind::Folder, false));
    ListBox1->setCurrentRow(ListBox1->count() - 1);
    ListChanged = true;
}

void TForm16::mmofClick() {
    if (locked()) return;
    if (DropKind == 2) {
        const QString path = DroppedPath;
        DropKind = 0;
        if (path == ProgramFileName) return;
        appendLine(makeLine(path, Kind::File, false));
    } else {
        const QStringList chosen = platform::openFileNames(this);
        if (chosen.isEmpty()) return;
        for (const QString& f : chosen) {
            const QFileInfo info(f);
            if (!info.exists() || info.isDir() || f == ProgramFileName) continue;
            if (f.size() > MaxListedPathChars) continue;
            appendLine(makeLine(f, Kind::File, false));
        }
    }
    if (ListBox1->count() > 0) ListBox1->setCurrentRow(ListBox1->count() - 1);
    ListChanged = true;
}

void TForm16::HideClick() {
    const int row = selectedRow();
    if (locked() || row < 0) return;
    const std::optional<ListLine> line = presentLine(row);
    if (!line) return;
    if (hidden::isHidden(line->path)) return;
    if (!hidden::hide(line->path)) return;
    const QString text = makeLine(line->path, line->kind, true);
    ListBox1->item(row)->setText(text);
    widthUpdate(text);
    ListChanged = true;
}

void TForm16::ShowClick() {
    const int row = selectedRow();
    if (locked() || row < 0) return;
    const std::optional<ListLine> line = presentLine(row);
    if (!line) return;
    if (!hidden::isHidden(line->path)) return;
    if (!hidden::show(line->path)) return;
    ListBox1->item(row)->setText(makeLine(line->path, line->kind, false));
    ListChanged = true;
}

void TForm16::RemoveClick() {
    const int row = selectedRow();
    if (locked() || row < 0) return;
    delete ListBox1->takeItem(row);
    recomputeWidth();
    ListChanged = true;
}

void TForm16::mmuvClick() {
    if (locked()) return;
    ListBox1->clear();
    ListWidth = 0;
    ListChanged = true;
}

void TForm16::mmoClick() {
    if (locked() || !ListChanged || ListBox1->count() == 0) return;
    {
        BusyCursor busy;
        for (const QString& text : lines()) {
            const ListLine line = parseLine(text);
            if (line.kind != Kind::Unknown && hidden::isHidden(line.path)) hidden::show(line.path);
        }
    }
    setLines(splitListText(SavedListText));
    ListWidth = SavedListWidth;
    Reconcile();
}

void TForm16::mmiClick() {
    if (locked()) return;
    if (const records::IoStatus st = removeFile(passwordPath()); !st) {
        platform::showError(this, st.message);
        return;
    }
    setLocked(true);
    wipeEntry();
    ListBox1->clear();
    Edit1->setFocus();
    PasswordChanging = true;
}

std::optional<ListLine> TForm16::presentLine(int row) {
    const ListLine line = parseLine(ListBox1->item(row)->text());
    if (line.kind == Kind::Unknown) return std::nullopt;
    if (!QFileInfo::exists(line.path)) {
        platform::showMessage(this, missingText(line.kind));
        return std::nullopt;
    }
    return line;
}

QString TForm16::fileToOpen(const ListLine& line, const QString& filter) {
    if (line.kind != Kind::Folder) return line.path;
    const QString chosen = platform::openFileName(this, {}, line.path, filter);
    if (chosen.isEmpty()) return {};
    if (!QFileInfo::exists(chosen)) {
        platform::showMessage(this, QCoreApplication::translate(
                                        "TForm16", "The file in this folder is not present."));
        return {};
    }
    return chosen;
}

void TForm16::p2Click() {
    const int row = selectedRow();
    if (locked() || ListBox1->count() == 0 || row < 0) return;
    PlayerState& s = State();
    s.RequestedFileName.clear();
    const std::optional<ListLine> line = presentLine(row);
    if (!line) return;
    const QString film = fileToOpen(*line, {});
    if (film.isEmpty()) return;
    s.RequestedFileName = film;
    s.OpenRequest = true;
    close();
}

void TForm16::p3Click() {
    const int row = selectedRow();
    if (locked() || ListBox1->count() == 0 || row < 0) return;
    PlayerState& s = State();
    s.PhotoFileName.clear();
    s.PhotoRequest = false;
    const std::optional<ListLine> line = presentLine(row);
    if (!line) return;
    const QString picture = fileToOpen(*line, PictureFilter());
    if (picture.isEmpty()) return;
    s.PhotoFileName = picture;
    s.PhotoRequest = true;
    close();
}

void TForm16::Panel8Click() {
    if (locked()) return;
    if (ListBox1->count() == 0) {
        platform::showMessage(this, QCoreApplication::translate("TForm16", "There is no list"));
        return;
    }
    const int row = selectedRow();
    if (row < 0) {
        platform::showMessage(this,
                              QCoreApplication::translate("TForm16", "Choose a line of the list"));
        return;
    }
    const ListLine line = parseLine(ListBox1->item(row)->text());
    if (line.path.isEmpty() || !QFileInfo::exists(line.path)) {
        platform::showMessage(
            this, QCoreApplication::translate("TForm16", "There is nothing is not present"));
        return;
    }
    platform::openWithSystem(line.path);
}

void TForm16::dragEnterEvent(QDragEnterEvent* e) {
    if (!locked() && e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TForm16::dropEvent(QDropEvent* e) {
    QStringList paths;
    for (const QUrl& u : e->mimeData()->urls())
        if (u.isLocalFile()) paths << u.toLocalFile();
    e->acceptProposedAction();
    DropFiles(paths);
}

void TForm16::DropFiles(const QStringList& paths) {
    if (locked() || !acceptDrops() || paths.isEmpty()) return;
    activateWindow();
    DroppedPath = paths.first().left(MaxListedPathChars);
    const QFileInfo info(DroppedPath);
    if (info.isDir()) {
        DropKind = 1;
        mmopClick();
    } else if (info.exists()) {
        DropKind = 2;
        mmofClick();
    }
}

bool TForm16::FormShortCut(int key) {
    if (key == Qt::Key_Space) return true; // never typed into the password either
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (locked())
            Panel3Click();
        else
            p2Click();
        return true;
    }
    if (locked()) return false;
    switch (key) {
    case Qt::Key_F:
        p3Click();
        return true;
    case Qt::Key_X:
        HideClick();
        return true;
    case Qt::Key_Z:
        ShowClick();
        return true;
    case Qt::Key_O:
        Panel8Click();
        return true;
    case Qt::Key_Delete:
        RemoveClick();
        return true;
    case Qt::Key_S:
        SaveList();
        return true;
    default:
        return false;
    }
}

bool TForm16::MenuBarKey(int key) {
    if (key != Qt::Key_F10 || locked()) return false;
    auto* bar = findChild<QMenuBar*>();
    if (!bar) return false;
    bar->setActiveAction(mmf->menuAction());
    return true;
}

void TForm16::done(int r) {
    if (m_closing) return;
    m_closing = true;
    // While locked the stored list is never written or deleted.
    if (!locked()) SaveList();
    setAcceptDrops(false);
    Timer1->stop();
    wipeEntry();
    QDialog::done(r);
}
