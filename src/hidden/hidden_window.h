#pragma once
// The hidden list window: the password-protected list of files and folders
// the user keeps hidden, with the commands that hide, show and open them.
// Modal, made for each opening and locked until the password is accepted.

#include "hidden/hidden_list_file.h"

#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <optional>

class QListWidget;
class QLineEdit;
class QMenu;
class QAction;
class QTimer;
class TPanel;

class TForm16 : public QDialog {
    Q_OBJECT
public:
    explicit TForm16(QWidget* parent = nullptr);
    ~TForm16() override;

    QListWidget* ListBox1;
    TPanel* Panel1; // the command buttons, shown once unlocked
    TPanel *p2, *p3, *Panel6, *Panel7, *Panel8, *Panel5, *Panel4;
    TPanel* Panel2; // the password panel
    QLineEdit* Edit1;
    TPanel* Panel3; // "To open"
    QTimer* Timer1;
    QMenu *mmf, *mmc2;
    QAction *mmop, *mmof, *mmc, *mmp, *mmv, *mms, *mmu, *mmuv, *mmo, *mmi;

    // State of the window, kept while it is open.
    int32_t ListWidth = 0;
    int32_t SavedListWidth = 0;
    QString SavedListText;
    bool ListChanged = false;
    bool PasswordChanging = false;
    QString ProgramFileName;
    QString DroppedPath;
    int DropKind = 0; // 0 none, 1 folder, 2 file

    static QString prompt(); // the text Edit1 shows until the entry is ready
    bool locked() const;
    bool entryReady() const { return m_entryReady; }
    QStringList lines() const;

    void Timer1Timer();
    void Panel3Click(); // "To open": the password step
    void LoadList();
    bool SaveList(); // false when a write failed (reported)
    void Reconcile();
    void mmopClick(); // add a folder
    void mmofClick(); // add files
    void HideClick();
    void ShowClick();
    void RemoveClick();
    void mmuvClick();   // remove all
    void mmoClick();    // cancel changes
    void mmiClick();    // change the password
    void p2Click();     // open video
    void p3Click();     // open photo
    void Panel8Click(); // open with the system
    void DropFiles(const QStringList& paths);
    bool FormShortCut(int key);
    // F10 opens the menu bar's first menu, so the keyboard reaches the
    // commands that only the menus hold; not while locked (the menus are off).
    bool MenuBarKey(int key);

    // The pixel width of a line as the list file measures it (10 points).
    int lineWidth(const QString& line) const;

    void done(int r) override;

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void unlock();
    void setLocked(bool locked);
    void setLines(const QStringList& lines);
    void appendLine(const QString& line);
    void widthUpdate(const QString& line);
    void recomputeWidth();
    void wipeEntry();
    int selectedRow() const;
    // The line of row when its file or folder is there; otherwise nothing
    // (a missing one is reported).
    std::optional<hidden::ListLine> presentLine(int row);
    // What to open for line: its file, or a file chosen in its folder; empty
    // when the user cancels or the chosen file is not there (reported).
    QString fileToOpen(const hidden::ListLine& line, const QString& filter);
    bool m_entryReady = false;
    bool m_closing = false;
};
