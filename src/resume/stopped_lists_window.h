#pragma once
// "Kavelo the Stopped lists": the list stop records. Reproducing one loads
// its list, starts list play at the stopped entry, seeks that entry to the
// stored position and deletes the record.

#include "resume/resume_window.h"

class TForm7 : public TResumeWindow {
    Q_OBJECT
public:
    explicit TForm7(QWidget* owner);
    void Panel1Click() override; // "REPRODUCE"
};

// The open window, if any (created and destroyed by TMainForm::ListClick).
extern TForm7* Form7;
