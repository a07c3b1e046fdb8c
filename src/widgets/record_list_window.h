#pragma once
// The frame of the windows that list record files (the two resume windows
// and the edited-films window): a fixed window with a read-only list whose
// caret line is the choice, a button row below it, and a one-key map that
// sees key presses before the list does (whatever modifiers are held). Tab
// reaches every control. The list is read when the window first shows.

#include <QByteArray>
#include <QDialog>
#include <optional>

class TMemo;
class TPanel;

class TRecordListWindow : public QDialog {
    Q_OBJECT
public:
    TMemo* Memo1;
    TPanel* Panel1 = nullptr; // reproduce
    TPanel* Panel2 = nullptr; // close

    // The one-key map; true when the key was used.
    virtual bool FormShortCut(int key) = 0;
    virtual void Panel1Click() = 0;
    void Panel2Click();

protected:
    TRecordListWindow(QWidget* owner, const QString& name, const QString& caption);
    // Fills the list; runs once, when the window first shows.
    virtual void FormShow() = 0;
    // A raised button with a hand cursor; hint names its key.
    TPanel* makeButton(const QString& name, const QString& caption, const QString& hint,
                       const QColor& colour, const QRect& at);
    // Panel1 and a double click in the list reproduce, Panel2 closes.
    void connectButtons();
    // A resume record's bytes; nullopt after showing why it cannot be read.
    std::optional<QByteArray> readRecordShown(const QString& path);

    void showEvent(QShowEvent* e) override;

private:
    bool m_shown = false;
};
