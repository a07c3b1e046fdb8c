#pragma once
// "Kavelo The List of the edited films": one line per edit record in
// Kavelo_video. Reproduce plays the record's film with its fragments skipped
// (from the film's resume point when "To continue to look" is ticked for that
// line), remove deletes the record. Modal, made for each use.

#include "widgets/record_list_window.h"

class QCheckBox;

class TForm15 : public TRecordListWindow {
    Q_OBJECT
public:
    explicit TForm15(QWidget* owner);
    ~TForm15() override;

    // Panel1 TO REPRODUCE, Panel2 TO CLOSE.
    TPanel* Panel3;       // TO REMOVE
    QCheckBox* CheckBox1; // To continue to look

    void Panel1Click() override;
    void Panel3Click();
    void CheckBox1Click();
    bool FormShortCut(int key) override;

    // The record line for which "To continue to look" was ticked.
    QString ContinueRecordName;

protected:
    void FormShow() override;

private:
    QString currentLine() const;
};

// The window while it exists, else nullptr.
extern TForm15* Form15;
