#pragma once
// "Scaling of the Photo": writes a resized copy of the viewer's current
// picture at a typed width or height (the other follows its proportions), in
// its own or a chosen format; or of every picture of the folder list divided
// by a typed factor, into a new folder, each in its own format.

#include "photo/tools/tool_window_parts.h"

#include <QList>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TPanel;

class TForm11g : public photo::TToolWindow {
    Q_OBJECT
public:
    explicit TForm11g(QWidget* viewer);

    double ScaleRatio = 0.0; // width / height of the viewer's picture

    TPanel* Panel6; // single picture: width and height
    QLineEdit* Edit3; // width
    QLineEdit* Edit4; // height
    TPanel* Panel5;   // all pictures: the divisor
    QLineEdit* Edit1; // divisor, whole part
    QLineEdit* Edit2; // divisor, fraction digits
    TPanel* Panel3;   // "Result"
    QLabel* Label5;   // the resulting size
    QLabel* Label4;   // the current picture's size
    QCheckBox* CheckBox1; // "All files"
    TPanel* Panel4;       // output format of a single picture
    QList<QRadioButton*> Formats; // RadioButton1..5: BMP JPEG GIF TIFF PNG

public slots:
    void CheckBox1Click();
    void Edit3Change();
    void Edit4Change();
    void Panel3Click();
    void Panel1Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<double> divisor(); // shows "Number zero" or the zero report itself
    void scaleOne();
    void scaleAll();
};
