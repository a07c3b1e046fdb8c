#pragma once
// The layout shared by the two resume windows: a read-only list of record
// file names whose caret line is the choice, a reproduce button and a close
// button. Enter runs the reproduce button, S the close button, a double
// click in the list reproduces.

#include "widgets/record_list_window.h"

#include <cstdint>
#include <optional>

class TResumeWindow : public TRecordListWindow {
    Q_OBJECT
public:
    bool FormShortCut(int key) override;

protected:
    TResumeWindow(QWidget* owner, const QString& name, const QString& caption,
                  const QString& reproduce, const QString& close, const QString& folder,
                  const QString& noFolderText);
    // Fills the list from the record folder, or says the folder is missing.
    void FormShow() override;
    // The chosen line: nullopt (after the message) when there are no lines or
    // the caret line is empty.
    std::optional<QString> chosenLine();
    QString recordFolder() const { return m_folder; }
    // A stored loudness L <= 0 becomes the player's loudness and sets the
    // loudness fill; a positive one is ignored. Below -5000 reads as -5000.
    static void applyStoredLoudness(int32_t loudness);

private:
    QString m_folder; // below the program folder
    QString m_noFolderText;
};
