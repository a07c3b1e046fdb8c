#pragma once
// Every modal question the program asks goes through here, so that tests can
// script the user's answers and read the messages that were shown.

#include <QString>
#include <QStringList>
#include <deque>

class QWidget;

namespace platform {

// A message's text as shown: the program writes its line breaks as a line feed
// followed by a carriage return, which shows as one break, not two.
QString displayText(const QString& text);

// A plain message box with one OK button (texts::ChooseLine(), ...).
void showMessage(QWidget* parent, const QString& text);
// An error box with the platform's error text of a failed file operation.
void showError(QWidget* parent, const QString& text);
// A question with Yes and No; true for Yes.
bool askYesNo(QWidget* parent, const QString& title, const QString& text);

// File choosers. An empty result (or list) means the user cancelled.
QString openFileName(QWidget* parent, const QString& title = {}, const QString& dir = {},
                     const QString& filter = {});
QStringList openFileNames(QWidget* parent, const QString& title = {}, const QString& dir = {},
                          const QString& filter = {});
// askOverwrite false: the caller deals with an existing file itself (no "replace?" prompt).
QString saveFileName(QWidget* parent, const QString& title = {}, const QString& dir = {},
                     const QString& filter = {}, bool askOverwrite = true);
// The name of a new folder, asked with a save dialog that opens in folder with
// name proposed, also when a folder of that name is there already. A typed
// name of an existing folder is the answer (the caller says it exists) rather
// than a step into that folder.
QString newFolderName(QWidget* parent, const QString& title, const QString& folder,
                      const QString& name);
QString chooseFolder(QWidget* parent, const QString& title = {}, const QString& dir = {});
// A line of text; cancelled when ok is false.
QString inputText(QWidget* parent, const QString& title, const QString& label,
                  const QString& initial, bool* ok, bool password = false);

// The test seam. While scripting is on, no dialog is shown: each question
// takes the next scripted answer, and every message is recorded.
struct DialogScript {
    bool active = false;
    std::deque<QStringList> files; // answers for the file and folder choosers; {} = cancel
    std::deque<bool> yesNo;        // answers for askYesNo
    struct Text {
        bool ok = true; // false: the user cancelled
        QString text;
    };
    std::deque<Text> texts; // answers for inputText
    QStringList messages;   // texts of showMessage, in order
    QStringList errors;     // texts of showError, in order
    QStringList unanswered; // questions asked with no scripted answer left
    QStringList saveStarts; // the start folder or path each save dialog was given
    // The file choosers are shown for real, for a test that drives them;
    // messages and questions stay scripted.
    bool realFileDialogs = false;
    QStringList openFilters; // the file-type filter each open dialog was given
};

DialogScript& script();
void startScript(); // clears and activates the script
void stopScript();  // back to real dialogs

} // namespace platform
