#pragma once
// "Kavelo The List of the edited films": one line per edit record in
// Kavelo_video. Reproduce plays the record's film with its fragments skipped
// (from the film's resume point when "To continue to look" is ticked for that
// line), remove deletes the record. Modal, made for each use.

#include <QDialog>

class QCheckBox;
class TMemo;
class TPanel;

class TForm15 : public QDialog {
    Q_OBJECT
public:
    explicit TForm15(QWidget* owner);
    ~TForm15() override;

    TMemo* Memo1;
    TPanel* Panel1;       // TO REPRODUCE
    TPanel* Panel3;       // TO REMOVE
    QCheckBox* CheckBox1; // To continue to look
    TPanel* Panel2;       // TO CLOSE

    void Panel1Click();
    void Panel3Click();
    void CheckBox1Click();
    void Panel2Click();
    // The one-key map; true when the key was used.
    bool FormShortCut(int key);

    // The record line for which "To continue to look" was ticked.
    QString ContinueRecordName;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FormShow();
    QString currentLine() const;
    bool m_shown = false;
};

// The window while it exists, else nullptr.
extern TForm15* Form15;
