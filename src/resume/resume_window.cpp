#include "resume/resume_window.h"

#include "app/main_window.h"
#include "app/player_state.h"
#include "platform/dialogs.h"
#include "resume/resume_records.h"
#include "widgets/Memo.h"
#include "widgets/Panel.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

TResumeWindow::TResumeWindow(QWidget* owner, const QString& name, const QString& caption,
                             const QString& reproduce, const QString& close, const QString& folder,
                             const QString& noFolderText)
    : QDialog(owner), m_folder(folder), m_noFolderText(noFolderText) {
    setObjectName(name);
    setWindowTitle(caption);
    // Fixed single border with the system menu only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(688, 439);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 217, 217));
    setPalette(pal);

    Memo1 = new TMemo(this, QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 8, 672, 375);
    Memo1->setLines({QString()}); // one empty line until the folder is read
    Memo1->installEventFilter(this);

    Panel1 = new TPanel(this, QStringLiteral("Panel1"));
    Panel1->setCaption(reproduce);
    Panel1->setColor(QColor(74, 255, 255));
    Panel1->setButtonLook(true);
    Panel1->setCursor(Qt::PointingHandCursor);
    Panel1->setToolTip(QStringLiteral("Press a key \"Enter\""));
    Panel1->setGeometry(8, 394, 330, 37);

    Panel2 = new TPanel(this, QStringLiteral("Panel2"));
    Panel2->setCaption(close);
    Panel2->setColor(QColor(255, 182, 108));
    Panel2->setButtonLook(true);
    Panel2->setCursor(Qt::PointingHandCursor);
    Panel2->setToolTip(QStringLiteral("Press a key \"S\""));
    Panel2->setGeometry(350, 394, 330, 37);

    connect(Panel1, &TPanel::clicked, this, [this] { Panel1Click(); });
    connect(Panel2, &TPanel::clicked, this, &TResumeWindow::Panel2Click);
    connect(Memo1, &TMemo::doubleClicked, this, [this] { Panel1Click(); });

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->geometry();
        move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
    }
}

void TResumeWindow::FormShow() {
    const auto names = resume::listRecordNames(DataPath(m_folder));
    if (!names) {
        platform::showMessage(this, m_noFolderText);
        return;
    }
    Memo1->setLines(*names);
}

std::optional<QString> TResumeWindow::chosenLine() {
    if (Memo1->lineCount() == 0) {
        platform::showMessage(this, QStringLiteral("There is no list"));
        return std::nullopt;
    }
    const QString line = Memo1->line(Memo1->caretLine());
    if (line.isEmpty()) {
        platform::showMessage(this, QStringLiteral("Choose a line"));
        return std::nullopt;
    }
    return line;
}

void TResumeWindow::applyStoredLoudness(int32_t loudness) {
    if (loudness > 0) return;
    loudness = qMax(loudness, int32_t(-5000));
    State().Loudness = loudness;
    if (TMainForm* main = State().MainForm)
        main->Panel5->resize(resume::loudnessFillWidth(loudness), main->Panel5->height());
}

void TResumeWindow::Panel2Click() {
    close();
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

void TResumeWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_shown) return;
    m_shown = true;
    Memo1->setFocus();
    FormShow();
}

void TResumeWindow::keyPressEvent(QKeyEvent* e) {
    if (FormShortCut(e->key())) return;
    QDialog::keyPressEvent(e);
}

bool TResumeWindow::eventFilter(QObject* watched, QEvent* event) {
    // The key map sees presses before the list does.
    if (watched == Memo1 && event->type() == QEvent::KeyPress &&
        FormShortCut(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}
