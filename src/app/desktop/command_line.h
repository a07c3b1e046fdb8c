#pragma once
// The program's command line: options, and the files, folders, playlists and
// addresses it opens at start.

#include <QString>
#include <QStringList>

#include <functional>

struct CommandLine {
    bool exit = false;    // print and end without starting the windows
    int exitCode = 0;     // when exit: 0 for --help and --version, 2 for a wrong option
    QString out;          // text for standard output (help, version)
    QString err;          // text for standard error (wrong option, refused address)
    QString file;         // the first of files, or empty
    bool picture = false; // one file with a picture's extension: it opens in the photo viewer
    // Absolute local paths and http(s) addresses, in the order given.
    QStringList files;
    // More than one file, or a folder, a playlist or an address: they open as
    // a list (MainWindow::OpenSeveral) rather than as one film.
    bool several = false;
    QString refused; // a message for the window: addresses that cannot be opened
    QString given;   // the first file argument as it was given
    // --new-instance: run on its own, not through a running program
    bool newInstance = false;
};

// A text of the given translation context in the user's language (the
// source itself when it has no translation).
using TranslateText = std::function<QString(const char* context, const char* source)>;

// arguments[0] is the program as it was started. A file:// address is read as
// its local path; an http(s) address is kept as it is. Qt's own GUI options (-platform,
// -display, -style...) are accepted and left to QApplication. The texts it
// makes (help, errors, the refusal) go through translate; without one they
// are English. Qt's own parts of them are asked for in Qt's contexts.
CommandLine parseCommandLine(const QStringList& arguments, const TranslateText& translate = {});
