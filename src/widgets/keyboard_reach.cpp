/*
 * Finds the controls of a window that the keyboard can reach, moves the focus among them and
 * presses the focused one. The list is built anew for each move from what is shown and enabled
 * then, so nothing is stored between calls. Building it also sets focus policies, which is what
 * lets panels and labels take the focus at all.
 */
#include "widgets/keyboard_reach.h"

#include "widgets/panel.h"
#include "widgets/press_label.h"

#include <QAbstractButton>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace widgets {

namespace {

// A bar is left out although it may listen for clicks.
bool isPressable(QWidget* w) {
    if (auto* p = qobject_cast<TPanel*>(w)) return p->isClickable() && !p->barValue();
    return qobject_cast<TPressLabel*>(w) || qobject_cast<QAbstractButton*>(w);
}

// Positions in the window's coordinates, since controls with different parents could not be
// compared by their own geometry.
QRect placeIn(const QWidget* window, const QWidget* w) {
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

} // namespace

QList<QWidget*> reachableControls(QWidget* window) {
    struct Placed {
        QWidget* w;
        QRect r;
    };
    QList<Placed> placed;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isWindow() || w->window() != window) continue; // another window's
        // Done before the visibility test, so hidden controls get the policy too. A policy already
        // set is kept.
        if (isPressable(w) && w->focusPolicy() == Qt::NoFocus) w->setFocusPolicy(Qt::TabFocus);
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || !w->isVisible() ||
            !w->isEnabled())
            continue;
        placed.push_back({w, placeIn(window, w)});
    }
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.r.top() != b.r.top() ? a.r.top() < b.r.top() : a.r.left() < b.r.left();
    });
    // A row is the controls that start above the bottom of every control
    // already in it; a tall control (a list beside buttons) thus shares its
    // row with what stands beside it, not with what follows below.
    QList<QWidget*> out;
    for (qsizetype i = 0; i < placed.size();) {
        qsizetype end = i + 1;
        int bottom = placed[i].r.bottom();
        // Example: a list from 0 to 199 and a button from 10 to 39 share a row, and the limit
        // drops to 39; a button starting at 50 opens the next row.
        while (end < placed.size() && placed[end].r.top() < bottom)
            bottom = std::min(bottom, placed[end++].r.bottom());
        std::stable_sort(placed.begin() + i, placed.begin() + end,
                         [](const Placed& a, const Placed& b) { return a.r.left() < b.r.left(); });
        for (; i < end; ++i)
            out.push_back(placed[i].w);
    }
    return out;
}

bool moveFocus(QWidget* window, bool forward) {
    const QList<QWidget*> controls = reachableControls(window);
    if (controls.isEmpty()) return false;
    const qsizetype n = controls.size();
    // The focus may be inside a control (or nowhere yet): count from the
    // control that holds it.
    qsizetype at = -1;
    // Climbs from the focused widget through its parents until one is in the list; at stays -1 if
    // none is.
    for (QWidget* f = window->focusWidget(); f && at < 0 && f != window; f = f->parentWidget())
        at = controls.indexOf(f);
    // Adding n - 1 steps back without going negative: with five controls, back from 0 gives 4.
    // With no starting point, forward takes the first and backward the last.
    const qsizetype next = at < 0 ? (forward ? 0 : n - 1) : (at + (forward ? 1 : n - 1)) % n;
    controls[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool pressFocused(QWidget* window) {
    QWidget* f = window->focusWidget();
    // The window may still remember a focus widget that has since been hidden or disabled.
    if (!f || !f->isVisible() || !f->isEnabled() || !isPressable(f)) return false;
    if (auto* p = qobject_cast<TPanel*>(f))
        p->click();
    else if (auto* l = qobject_cast<TPressLabel*>(f))
        l->press();
    else
        static_cast<QAbstractButton*>(f)->click();
    return true;
}

void paintFocusFrame(QPainter& p, const QWidget* w) {
    const QColor back = w->palette().color(w->backgroundRole());
    const QColor ink =
        TPanel::contrastRatio(back, Qt::black) >= TPanel::contrastRatio(back, Qt::white)
            ? QColor(Qt::black)
            : QColor(Qt::white);
    p.save();
    p.setPen(QPen(ink, 2));
    p.setBrush(Qt::NoBrush);
    // The pen is centred on the outline, so an inset of 3 with width 2 leaves two pixels free at
    // the edge.
    p.drawRect(QRectF(w->rect()).adjusted(3, 3, -3, -3));
    p.restore();
}

} // namespace widgets
