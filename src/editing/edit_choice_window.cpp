#include "editing/edit_choice_window.h"
#include <QCoreApplication>

#include "app/main_window.h"
#include "app/player_state.h"
#include "engine/media_engine.h"
#include "widgets/image_button.h"
#include "widgets/keyboard_reach.h"
#include "widgets/press_label.h"
#include "widgets/window_parts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>

TForm5* Form5 = nullptr;

namespace {
QLabel* makeChoice(QWidget* parent, const char* name, const QString& text, int top) {
    auto* l = new TPressLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128)); // navy
    l->setPalette(p);
    QFont f = l->font();
    f.setPixelSize(16);
    f.setUnderline(true);
    l->setFont(f);
    l->setCursor(Qt::PointingHandCursor);
    l->adjustSize();
    l->move(10, top);
    return l;
}
} // namespace

TForm5::TForm5(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QCoreApplication::translate("TForm5", "Kavelo Editing of video"));
    setFixedSize(340, 238);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 244, 244));
    setPalette(pal);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setGeometry(10, 8, 321, 105);
    Memo1->setPlainText(QCoreApplication::translate("TForm5",
                                                    "This file is already edited.\n"
                                                    " to continue his editing.\n"
                                                    "If to begin new editing \n"
                                                    "The former file will be removed.\n"));

    Label1 = makeChoice(this, "Label1",
                        QCoreApplication::translate("TForm5", "To continue editing video"), 128);
    Label2 = makeChoice(this, "Label2",
                        QCoreApplication::translate("TForm5", "To begin new editing video"), 163);
    Label3 = makeChoice(this, "Label3",
                        QCoreApplication::translate("TForm5", "To cancel editing video"), 198);
    for (QLabel* l : {Label1, Label2, Label3})
        l->installEventFilter(this);
    // No key map of its own: the keyboard reaches the three choices.
    (new widgets::KeyHook(this, [](int) { return false; }))->reachControls(widgets::PressKey);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->geometry();
        move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
    }
    State().EditChoice = 0;
    State().EditDialogUnanswered = true;
    Form5 = this;
}

void TForm5::Label1Click() {
    State().EditChoice = 1;
    State().EditDialogUnanswered = false;
    close();
}

void TForm5::Label2Click() {
    State().EditChoice = 2;
    State().EditDialogUnanswered = false;
    close();
}

void TForm5::Label3Click() {
    State().EditChoice = 3;
    close();
}

void TForm5::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // While a film plays (its rewind button is on) the question pauses it.
    PlayerState& s = State();
    TMainForm* main = s.MainForm;
    m_paused = main && main->pl->isEnabled() && s.MediaPlayer;
    if (m_paused) s.MediaPlayer->Pause();
}

TForm5::~TForm5() {
    if (Form5 == this) Form5 = nullptr;
}

void TForm5::done(int r) {
    // Every way out (a choice, the close box, Esc) ends here once.
    if (!m_closed) {
        m_closed = true;
        if (m_paused && State().MediaPlayer) State().MediaPlayer->Play();
    }
    QDialog::done(r);
}

bool TForm5::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (watched == Label1)
            Label1Click();
        else if (watched == Label2)
            Label2Click();
        else if (watched == Label3)
            Label3Click();
        return watched == Label1 || watched == Label2 || watched == Label3;
    }
    return QDialog::eventFilter(watched, e);
}
