#pragma once
// "To transform a photo": converts the viewer's current picture, or every
// picture of its folder list, to BMP, JPEG, GIF, TIFF or PNG; or copies or
// moves every picture of one format family into a new folder.

#include "photo/tools/tool_window_parts.h"

#include <QList>

class QCheckBox;
class QLabel;
class QRadioButton;
class TPanel;

class TForm10g : public photo::TToolWindow {
    Q_OBJECT
public:
    explicit TForm10g(QWidget* viewer);

    // Tool state.
    int ToolMode = 0; // 0 nothing chosen, 1 convert, 2 copy a family, 3 move a family
    QString TargetExt, TargetMime;
    int GroupCode = 0;
    bool AnySaved = false;

    QLabel* Label2; // "To transform to other format"
    QLabel* Label3; // "To copy all files of a format"
    QLabel* Label4; // "To move all files of a format"
    QCheckBox* CheckBox1; // "All files"
    QCheckBox* CheckBox2; // "One expansion"
    TPanel* Panel3;       // targets
    TPanel* Panel4;       // families, over Panel3
    QList<QRadioButton*> Targets;  // RadioButton1..5: BMP JPEG GIF TIFF PNG
    QList<QRadioButton*> Families; // RadioButton6..13: BMP JPEG GIF TIFF PNG EMF WMF ICO

public slots:
    void chooseMode(int mode); // Label2Click, Label3Click, Label4Click
    void Panel1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void convertOne();
    void convertAll();
    void copyOrMoveFamily();
};
