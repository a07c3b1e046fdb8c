#pragma once
// The help window: a fixed text about every key and feature of the player,
// shown on top of the other windows without blocking them.

#include <QWidget>

class QPlainTextEdit;

class TForm6 : public QWidget {
    Q_OBJECT
public:
    explicit TForm6(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;

    // The text the window shows.
    static QString helpText();
};
