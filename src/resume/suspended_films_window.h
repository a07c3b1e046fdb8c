#pragma once
// "The list of the suspended films": the film stop records. Reproducing one
// reopens its film through the open routine as a resume request (loaded, not
// started) and deletes the record; the command that opened the window then
// seeks the film to the stored position and plays it.

#include "resume/resume_window.h"

class TForm11 : public TResumeWindow {
    Q_OBJECT
public:
    explicit TForm11(QWidget* owner);
    void Panel1Click() override; // "TO REPRODUCE "
};

// The open window, if any (created and destroyed by TMainForm::f8Click).
extern TForm11* Form11;
