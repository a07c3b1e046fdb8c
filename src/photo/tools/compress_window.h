#pragma once
// "To compress a photo": re-encodes the viewer's current picture, or every
// picture of its folder list into a new folder, as JPEG at a chosen quality.
// Source files are never changed.

#include "photo/tools/tool_window_parts.h"

class QCheckBox;
class QLabel;
class QSlider;
class TPanel;

class TForm9g : public photo::TToolWindow {
    Q_OBJECT
public:
    explicit TForm9g(QWidget* viewer);

    TPanel* Panel3;       // the quality choice
    QLabel* Label2;       // "Choose size of compression"
    QSlider* TrackBar1;   // quality 0..100
    QLabel* Label3;       // the slider's position
    TPanel* Panel4;       // over Panel3 during an all-pictures run
    QCheckBox* CheckBox1; // "To compress all files"

public slots:
    void Panel1Click();
    void TrackBar1Change(int position);

private:
    void compressOne(int quality);
    void compressAll(int quality);
};
