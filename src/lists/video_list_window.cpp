#include "lists/video_list_window.h"
#include <QCoreApplication>

#include "app/main_window.h"
#include "app/player_state.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "records/safe_file.h"
#include "texts/program_texts.h"
#include "widgets/keyboard_reach.h"
#include "widgets/memo.h"
#include "widgets/panel.h"
#include "widgets/window_parts.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontInfo>
#include <QStringDecoder>

namespace lists {

QStringList decodeVideoList(const QByteArray& bytes) {
    QString text;
    if (bytes.startsWith("\xFF\xFE")) {
        // The byte-order mark is skipped here; a U+FEFF that follows it is the
        // first line's own character and stays.
        text = QStringDecoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::ConvertInitialBom)
                   .decode(bytes.mid(2));
    } else if (bytes.startsWith("\xFE\xFF")) {
        text = QStringDecoder(QStringDecoder::Utf16BE, QStringDecoder::Flag::ConvertInitialBom)
                   .decode(bytes.mid(2));
    } else {
        text = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    }
    if (text.isEmpty()) return {};
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty()) lines.removeLast();
    return lines;
}

QByteArray encodeVideoList(const QStringList& lines) {
    QString text;
    for (const QString& l : lines)
        text += l + QStringLiteral("\r\n");
    QByteArray out("\xFF\xFE", 2);
    out += QStringEncoder(QStringEncoder::Utf16LE).encode(text);
    return out;
}

} // namespace lists

namespace {
const QColor Face(0, 255, 255);
} // namespace

TForm12::TForm12(TMainForm* main)
    : QDialog(main, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_main(main) {
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QCoreApplication::translate("TForm12", "Kavelo  The list of video "));
    setFixedSize(688, 461);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 217, 217));
    setPalette(pal);
    setAutoFillBackground(true);

    Memo1 = new TMemo(this, QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 8, 672, 393);
    p2 = widgets::makeButton(this, QStringLiteral("p2"),
                             QCoreApplication::translate("TForm12", "TO REPRODUCE "),
                             QCoreApplication::translate("TForm12", "Press a key \"Enter\""), Face);
    p3 = widgets::makeButton(this, QStringLiteral("p3"),
                             QCoreApplication::translate("TForm12", "TO ADD VIDEO"),
                             QCoreApplication::translate("TForm12", "Press a key \"B\""), Face);
    p4 = widgets::makeButton(
        this, QStringLiteral("p4"), QCoreApplication::translate("TForm12", "TO REMOVE VIDEO"),
        QCoreApplication::translate("TForm12", "Press a key \"Delete\""), Face);
    p5 = widgets::makeButton(this, QStringLiteral("p5"),
                             QCoreApplication::translate("TForm12", "ALL TO REMOVE"), QString(),
                             Face);
    p6 = widgets::makeButton(this, QStringLiteral("p6"),
                             QCoreApplication::translate("TForm12", "TO KEEP"),
                             QCoreApplication::translate("TForm12", "Press a key \"C\""), Face);
    p7 = widgets::makeButton(
        this, QStringLiteral("p7"), QCoreApplication::translate("TForm12", "TO CLOSE"),
        QCoreApplication::translate("TForm12", "Press a key \"S\""), QColor(255, 179, 102));
    widgets::layoutButtonRow({p2, p3, p4, p5, p6, p7}, QRect(8, 413, 672, 36), 6,
                             QFontInfo(p2->font()).pixelSize());
    connect(p2, &TPanel::clicked, this, &TForm12::p2Click);
    connect(p3, &TPanel::clicked, this, &TForm12::p3Click);
    connect(p4, &TPanel::clicked, this, &TForm12::p4Click);
    connect(p5, &TPanel::clicked, this, &TForm12::p5Click);
    connect(p6, &TPanel::clicked, this, &TForm12::p6Click);
    connect(p7, &TPanel::clicked, this, &TForm12::p7Click);
    connect(Memo1, &TMemo::doubleClicked, this, &TForm12::p2Click);
    // Esc does nothing: the window has no cancel button.
    auto* keys = new widgets::KeyHook(
        this, [this](int key) { return FormShortCut(key) || key == Qt::Key_Escape; });
    keys->reachControls(widgets::PressKey);
    widgets::centreOnScreen(this);
}

QString TForm12::listPath() {
    return DataPath(QStringLiteral("Kavelo_video.ini"));
}

void TForm12::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous()) FormShow();
}

void TForm12::FormShow() {
    // Anything but a regular file (a FIFO would block) counts as no list.
    if (!platform::isRegularFile(listPath())) return;
    records::IoStatus st;
    const auto bytes = records::readWholeFile(listPath(), &st, lists::MaxVideoListBytes);
    if (!bytes) {
        platform::showError(this, st.message);
        return;
    }
    Memo1->setLines(lists::decodeVideoList(*bytes));
    VideoListModified = false;
    VideoListDropPending = false;
    setAcceptDrops(true);
}

void TForm12::closeEvent(QCloseEvent* e) {
    setAcceptDrops(false);
    QDialog::closeEvent(e);
}

void TForm12::dragEnterEvent(QDragEnterEvent* e) {
    if (!widgets::droppedFiles(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void TForm12::dropEvent(QDropEvent* e) {
    DropFiles(widgets::droppedFiles(e->mimeData()));
    e->acceptProposedAction();
}

void TForm12::DropFiles(const QStringList& files) {
    if (!acceptDrops() || files.isEmpty()) return;
    activateWindow();
    VideoListDroppedName = files.first();
    VideoListDropPending = true;
    p3Click();
}

void TForm12::p3Click() {
    int line = Memo1->caretLine();
    if (VideoListDropPending) {
        VideoListDropPending = false;
        Memo1->insertLine(line, VideoListDroppedName);
        VideoListModified = true;
        return;
    }
    const QStringList chosen = platform::openFileNames(this);
    if (chosen.isEmpty()) return;
    for (const QString& f : chosen) {
        // Past the end, a file is appended (insertLine clamps the position).
        if (platform::isPresentNonFolder(f)) Memo1->insertLine(line, f);
        ++line;
    }
    VideoListModified = true;
}

void TForm12::p4Click() {
    const int line = Memo1->caretLine();
    Memo1->removeLine(line >= Memo1->lineCount() ? Memo1->lineCount() - 1 : line);
    VideoListModified = true;
}

void TForm12::p5Click() {
    Memo1->clearLines();
}

void TForm12::p6Click() {
    if (Memo1->isEmptyText()) return; // an empty list is never written: the file keeps its lines
    const records::IoStatus st =
        records::replaceFile(listPath(), lists::encodeVideoList(Memo1->lines()));
    if (!st) {
        platform::showError(this, st.message);
        return;
    }
    if (VideoListModified)
        platform::showMessage(this, QCoreApplication::translate("TForm12", "The list is kept."));
    VideoListModified = false;
}

void TForm12::p2Click() {
    PlayerState& s = State();
    if (VideoListModified) {
        VideoListModified = false;
        p6Click();
    }
    Memo1->setFocus();
    const QString name = Memo1->line(Memo1->caretLine());
    if (name.isEmpty()) {
        platform::showMessage(this, texts::ChooseLine());
        return;
    }
    if (!platform::isPresentNonFolder(name)) {
        platform::showMessage(this,
                              QCoreApplication::translate("TForm12", "This file is not present"));
        return;
    }
    s.RequestedFileName = name;
    s.OpenRequest = true;
    hide();
    if (m_main) m_main->poClick();
    close();
}

void TForm12::p7Click() {
    close();
}

bool TForm12::FormShortCut(int key) {
    TPanel* button = nullptr;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        button = p2;
        break;
    case Qt::Key_S:
        button = p7;
        break;
    case Qt::Key_C:
        button = p6;
        break;
    case Qt::Key_B:
        button = p3;
        break;
    case Qt::Key_Delete:
        button = p4;
        break;
    default:
        return false;
    }
    if (button->isEnabled()) emit button->clicked();
    return true;
}
