// The viewer's key map (seen before the focused control, through the
// window's key hook) and its mouse: the double click and the popup menu.
#include "photo/photo_state.h"
#include "photo/viewer/viewer_window.h"
#include "widgets/panel.h"
#include "widgets/window_parts.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QRadioButton>

void TForm7g::contextMenuEvent(QContextMenuEvent* e) {
    PopupMenu1->popup(e->globalPos());
}

bool TForm7g::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && (watched == Image1 || watched == Panel13)) {
        toggleFullScreen();
        return true;
    }
    if ((watched == Image1 || watched == Panel13) && zoomEvent(watched, event)) return true;
    return QWidget::eventFilter(watched, event);
}

void TForm7g::hookKeys() {
    // The map ignores the modifiers (Ctrl+Right steps as Right does) and sees
    // whether a digit comes from the keypad: its digits are the main block's.
    m_keys = new widgets::KeyHook(this, widgets::KeyHook::Offer::Every, [this](QKeyEvent* k) {
        return handleKey(k->key(), k->modifiers().testFlag(Qt::KeypadModifier));
    });
}

bool TForm7g::handleKey(int key, bool keypad) {
    if (m_previewGate.busy()) {
        // The preview is still unwinding (its load lets events run): keys wait
        // for it and then arrive in order, so no command runs inside it.
        m_previewGate.queue([this, key, keypad] { handleKey(key, keypad); });
        return true;
    }
    PhotoViewerState& s = Photo();
    auto digit = [&](QRadioButton* b) {
        if (s.ViewerFullScreen) return true;
        b->click(); // selects it and runs its choice
        b->setFocus();
        return true;
    };
    switch (key) {
    case Qt::Key_Right:
        if (Panel3->isEnabled()) Panel3Click();
        return true;
    case Qt::Key_Left:
        if (Panel5->isEnabled()) Panel5Click();
        return true;
    case Qt::Key_Down:
        if (Panel4->isEnabled()) Panel4Click();
        return true;
    case Qt::Key_Up:
        if (mn4->isEnabled()) mn4Click();
        return true;
    case Qt::Key_M:
        toggleFullScreen();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (Panel8->isEnabled()) Panel8Click();
        return true;
    case Qt::Key_F4:
        showMinimized();
        return true;
    case Qt::Key_E:
        close();
        return true;
    case Qt::Key_G:
        if (pG1->isEnabled()) pG1Click();
        return true;
    case Qt::Key_F:
        if (F1->isEnabled()) F1Click();
        return true;
    case Qt::Key_F2:
        if (Panel1->isEnabled()) Panel1Click();
        return true;
    // Zoom and pan (keys of the keypad too).
    case Qt::Key_Plus:
    case Qt::Key_Equal: // + without Shift
        zoomSteps(1, zoomAnchor());
        return true;
    case Qt::Key_Minus:
        zoomSteps(-1, zoomAnchor());
        return true;
    case Qt::Key_0:
        zmActual->trigger();
        return true;
    case Qt::Key_I:
        if (mnFacts->isEnabled()) mnFactsClick();
        return true;
    case Qt::Key_A:
        panStep(1, 0);
        return true;
    case Qt::Key_D:
        panStep(-1, 0);
        return true;
    case Qt::Key_W:
        panStep(0, 1);
        return true;
    case Qt::Key_S:
        panStep(0, -1);
        return true;
    default:
        break;
    }
    if (keypad) return false;
    switch (key) {
    case Qt::Key_1:
        return digit(RadioButton1);
    case Qt::Key_2:
        return digit(RadioButton2);
    case Qt::Key_3:
        return digit(RadioButton3);
    case Qt::Key_4:
        return digit(RadioButton4);
    case Qt::Key_5:
        return digit(RadioButton5);
    case Qt::Key_6:
        return digit(RadioButton6);
    case Qt::Key_7:
        return digit(RadioButton9);
    default:
        return false;
    }
}
