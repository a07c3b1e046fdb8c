/*
 * Gives Qt's accessibility layer an interface for panels and press labels. Qt calls the factory
 * with a class name and an object, and the interface it gets back reads the live widget at each
 * question, so a changed caption, hint or bar value needs no copy here. A panel's role, actions
 * and value interface all follow from whether it has a bar value and whether clicks are listened
 * to. Press actions are queued to the widget, whose own click or press then runs the command.
 */
#include "widgets/accessibility.h"

#include "widgets/image_button.h"
#include "widgets/panel.h"
#include "widgets/press_label.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace widgets {

namespace {

class PanelAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit PanelAccessible(TPanel* panel) : QAccessibleWidget(panel, roleOf(panel)) {}

    // The bar test comes first because a bar can also have click listeners and would otherwise
    // pass for a button. Static, since the constructor needs it before the base class is built.
    static QAccessible::Role roleOf(const TPanel* panel) {
        if (panel->barValue()) return QAccessible::Slider;
        if (panel->isClickable()) return QAccessible::Button;
        return panel->caption().isEmpty() ? QAccessible::Pane : QAccessible::StaticText;
    }

    TPanel* panel() const { return static_cast<TPanel*>(widget()); }

    // Worked out again at each call: the role handed to the base is fixed at construction, while
    // listeners, a caption or a bar source may be added to the panel later.
    QAccessible::Role role() const override { return roleOf(panel()); }

    QString text(QAccessible::Text t) const override {
        const TPanel* p = panel();
        switch (t) {
        case QAccessible::Name:
            // What the user sees: the caption, else the hint shown on hover.
            if (!p->accessibleName().isEmpty()) return p->accessibleName();
            return !p->caption().isEmpty() ? p->shownCaption() : p->toolTip();
        case QAccessible::Description:
            // The hint, unless it is the name already.
            if (!p->accessibleDescription().isEmpty()) return p->accessibleDescription();
            // With no caption, the hint "Stop" is already the name and the description stays
            // empty; with the caption "Play" and the hint "Start", the name is "Play" and the
            // description "Start". An accessible name set on the panel also frees the hint for use
            // here.
            return p->caption().isEmpty() && p->accessibleName().isEmpty() ? QString()
                                                                           : p->toolTip();
        case QAccessible::Value:
            if (const auto v = p->barValue()) return v->text;
            return {};
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        // A bar offers no press even when it listens for clicks; for a button, press comes first
        // in the list.
        if (panel()->isClickable() && !panel()->barValue()) names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override {
        if (name == pressAction() && panel()->isEnabled()) {
            // Later, from the event loop: a command that opens a modal window
            // must not hold the screen reader's call until that window closes.
            QMetaObject::invokeMethod(panel(), &TPanel::click, Qt::QueuedConnection);
            return;
        }
        QAccessibleWidget::doAction(name);
    }

    // The value interface is offered only while the panel has a bar source. The cast to the second
    // base is needed because the result travels as a void pointer: a plain "this" would point at
    // the wrong base subobject.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface && panel()->barValue())
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The bars are read, not set: a seek goes through the bar's own click.
    QVariant currentValue() const override {
        // Asks the source once and keeps the answer, so the test and the value belong to the same
        // reading; a panel that is no bar gives an invalid QVariant.
        const auto v = panel()->barValue();
        return v ? QVariant(v->current) : QVariant();
    }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override {
        const auto v = panel()->barValue();
        return v ? QVariant(v->maximum) : QVariant();
    }
    QVariant minimumValue() const override {
        const auto v = panel()->barValue();
        return v ? QVariant(v->minimum) : QVariant();
    }
    QVariant minimumStepSize() const override { return 0; }
};

// A label that a click runs is a push button named by its words.
class PressLabelAccessible : public QAccessibleWidget {
public:
    explicit PressLabelAccessible(TPressLabel* label)
        : QAccessibleWidget(label, QAccessible::Button) {}

    TPressLabel* label() const { return static_cast<TPressLabel*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && label()->accessibleName().isEmpty()) return label()->text();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (name == pressAction() && label()->isEnabled()) {
            // Queued for the same reason as a panel's click; Qt drops the call if the label is
            // destroyed before it runs.
            QMetaObject::invokeMethod(label(), &TPressLabel::press, Qt::QueuedConnection);
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

// Qt tries the object's own class name first, then those of its base classes, so a class derived
// from TPanel ends up here too. Returning null lets Qt go on looking. Qt owns the interface
// returned.
QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    if (className == QLatin1String("TPanel") || className == QLatin1String("TImageButton"))
        return new PanelAccessible(static_cast<TPanel*>(object));
    if (className == QLatin1String("TPressLabel"))
        return new PressLabelAccessible(static_cast<TPressLabel*>(object));
    return nullptr;
}

} // namespace

// Later calls do nothing. Qt keeps an interface once made, so a widget asked about before this
// call would stay with the ordinary one.
void installAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(factory);
}

} // namespace widgets
