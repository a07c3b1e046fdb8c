#pragma once
// "To compress a photo": re-encodes the viewer's current picture, or every
// picture of its folder list into a new folder, as JPEG at a chosen quality.
// Source files are never changed.

#include <QDialog>

class QCheckBox;
class QLabel;
class QProgressBar;
class QSlider;
class TPanel;

class TForm9g : public QDialog {
    Q_OBJECT
public:
    explicit TForm9g(QWidget* viewer);

    QLabel* Label1;       // "IT IS READY"
    TPanel* Panel3;       // the quality choice
    QLabel* Label2;       // "Choose size of compression"
    QSlider* TrackBar1;   // quality 0..100
    QLabel* Label3;       // the slider's position
    TPanel* Panel4;       // over Panel3 during an all-pictures run
    QProgressBar* Gauge1; // progress
    QCheckBox* CheckBox1; // "To compress all files"
    TPanel* Panel1;       // "To execute"
    TPanel* Panel2;       // "To close"

public slots:
    void Panel1Click();
    void Panel2Click();
    void TrackBar1Change(int position);

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void compressOne(int quality);
    void compressAll(int quality);
    bool m_running = false;
};
