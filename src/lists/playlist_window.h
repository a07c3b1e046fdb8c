#pragma once
// The playlist window: the chooser of list files and the list view, where the
// loaded list is edited, kept and played. Not modal: it stays on top and
// keeps the main window disabled while it is visible.

#include <QWidget>

class TMainForm;
class TMemo;
class TPanel;
class QCheckBox;
class TForm3;

class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(TMainForm* main);
    ~TForm4() override;

    TMemo* Memo1;
    TPanel* Panel6; // the chooser's buttons
    TPanel *p7, *Panel7, *p9, *p8;
    TPanel* Panel1; // the list view's controls
    TPanel *Panel2, *Panel8, *Panel3, *Panel5, *Panel4, *Panel10;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6;
    TPanel* Image1; // "To return back - X"
    TForm3* CreateWindow = nullptr;

    bool ListModified = false;
    bool ListDropPending = false;
    QString ListDroppedName;
    int MoveFromLine = 0, MoveToLine = 0;
    int CtrlClickCount = 0;

    bool chooserShown() const;

    // Window.
    void FormShow();
    void DropFiles(const QStringList& files);
    bool FormShortCut(int key);
    // Chooser.
    void p7Click();     // TO SHOW THE LIST
    void Panel7Click(); // TO CREATE THE LIST
    void p9Click();     // TO REMOVE THE LIST
    void p8Click();     // TO CLOSE
    // List view: play, hide, return, options.
    void Panel2Click();  // TO REPRODUCE THE LIST
    void Panel8Click();  // REPRODUCTION 1 VIDEOS
    void Panel10Click(); // TO HIDE THE LIST
    void Image1Click();  // To return back - X
    void CheckBox2Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void CheckBox5Click();
    // List view: editing.
    void Panel3Click(); // TO ADD VIDEO
    void Panel5Click(); // TO REMOVE VIDEO
    bool Panel4Click(); // TO KEEP THE LIST; false when the list was not kept
    void Memo1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void CheckBox1Click(); // Edited video
    void CheckBox6Click(); // Full name
    // G: the shown list as an M3U8 playlist for other players.
    void ExportM3u8();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void showChooser();
    bool memoFocused() const;
    void insertAtCaret(const QString& path);
    QString entryLine(int i) const;
    TMainForm* m_main;
};
