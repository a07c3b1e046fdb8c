#pragma once
// "Acknowledgement of removal of a file": asks before the viewer deletes the
// picture named by RemovePath.

#include <QDialog>

class QLabel;
class TPanel;

class TForm8 : public QDialog {
    Q_OBJECT
public:
    explicit TForm8(QWidget* owner);

    QLabel* Label1;
    QLabel* Label2;
    TPanel* Panel1; // "Yes"
    TPanel* Panel2; // "No"

public slots:
    void Panel1Click(); // delete the file and close
    void Panel2Click(); // close
};
