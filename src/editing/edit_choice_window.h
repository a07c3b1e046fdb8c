#pragma once
// "Kavelo Editing of video": asked on the first mark for a film that already
// has an edit record. Continue that edit, begin a new one, or cancel; the
// close box cancels too. The answer is left in EditChoice and
// EditDialogUnanswered of the player state.

#include <QDialog>

class QLabel;
class QPlainTextEdit;

class TForm5 : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(QWidget* owner);
    ~TForm5() override;

    QPlainTextEdit* Memo1;
    QLabel* Label1; // To continue editing video
    QLabel* Label2; // To begin new editing video
    QLabel* Label3; // To cancel editing video

    void Label1Click();
    void Label2Click();
    void Label3Click();
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool m_paused = false; // the film was paused for the question and plays again after it
    bool m_closed = false;
};

// The dialog while it is open (for tests and the main window), else nullptr.
extern TForm5* Form5;
