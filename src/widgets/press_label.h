#pragma once
// A label that stands for a command: underlined words that a click runs (the
// choices of the edit question, the modes of the transform tool). The window
// that shows it reacts to the pointer on it; the keyboard and the screen
// reader press it through press(), which clicks it as the pointer does.

#include <QLabel>

class TPressLabel : public QLabel {
    Q_OBJECT
public:
    explicit TPressLabel(const QString& text, QWidget* parent = nullptr);

    // A left-button press and release on its middle.
    void press();

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};
