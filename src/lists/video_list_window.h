#pragma once
// The single list of favourite videos: Kavelo_video.ini in the program
// folder, UTF-16LE text with a byte-order mark, one path a line. Modal.

#include <QDialog>

class TMainForm;
class TMemo;
class TPanel;

namespace lists {
// The largest single video list read (a million paths of 8 characters, or
// thousands of long ones); a larger file is refused as too large.
inline constexpr qint64 MaxVideoListBytes = 16 * 1024 * 1024;
// The lines of the single video list file's text (BOM-marked UTF-16LE or
// UTF-16BE, or UTF-8); a last line break is optional.
QStringList decodeVideoList(const QByteArray& bytes);
// BOM, then every line followed by CR LF, in UTF-16LE.
QByteArray encodeVideoList(const QStringList& lines);
} // namespace lists

class TForm12 : public QDialog {
    Q_OBJECT
public:
    explicit TForm12(TMainForm* main = nullptr);

    TMemo* Memo1;
    TPanel *p2, *p3, *p4, *p5, *p6, *p7;

    bool VideoListModified = false;
    bool VideoListDropPending = false;
    QString VideoListDroppedName;

    static QString listPath(); // ProgramDir + "/Kavelo_video.ini"

    void FormShow();
    void DropFiles(const QStringList& files);
    void p2Click(); // TO REPRODUCE
    void p3Click(); // TO ADD VIDEO
    void p4Click(); // TO REMOVE VIDEO
    void p5Click(); // ALL TO REMOVE
    void p6Click(); // TO KEEP
    void p7Click(); // TO CLOSE
    bool FormShortCut(int key);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    TMainForm* m_main;
};
