#pragma once
// The create-list window: collects files into a new list and saves it under a
// typed name in the list folder. Modal over the playlist window.

#include <QDialog>
#include <QStringList>

class TMemo;
class TPanel;
class QLabel;
class QLineEdit;

class TForm3 : public QDialog {
    Q_OBJECT
public:
    // names: the playlist chooser's memo, which gains the new list's file name.
    explicit TForm3(QWidget* parent = nullptr, TMemo* names = nullptr);

    TMemo* Memo1;
    TPanel* Panel1; // collecting stage
    TPanel *Panel2, *Panel6, *Panel3;
    TPanel* Panel4; // naming stage
    QLabel* Label1;
    QLineEdit* Edit1;
    TPanel* Panel5;

    QStringList NewListFiles; // entry i is NewListFiles[i - 1]
    QList<int> NewListNameBytes;
    QByteArray NewListMarks;
    int NewListCount = 0;
    QString NewListDroppedName;
    bool NewListDropPending = false;

    void FormShow();
    void DropFiles(const QStringList& files);
    void Panel2Click(); // TO ADD VIDEO
    void Panel6Click(); // TO REMOVE VIDEO
    void Panel3Click(); // TO FINISH ADDITIONS
    void Panel5Click(); // TO KEEP THE LIST
    bool FormShortCut(int key);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void appendPath(const QString& path);
    TMemo* m_names;
};
