#pragma once
// The program's command line: options, and the one file it opens at start.

#include <QString>
#include <QStringList>

struct CommandLine {
    bool exit = false;    // print and end without starting the windows
    int exitCode = 0;     // when exit: 0 for --help and --version, 2 for a wrong option
    QString out;          // text for standard output (help, version)
    QString err;          // text for standard error (wrong option, refused address)
    QString file;         // an absolute local path to open, or empty
    bool picture = false; // file has a picture's extension: it opens in the photo viewer
    QString refused;      // a message for the window: an address that is not a local file
    QString given;        // the file argument as it was given
    // --new-instance: run on its own, not through a running program
    bool newInstance = false;
};

// arguments[0] is the program as it was started. Qt's own GUI options (-platform,
// -display, -style...) are accepted and left to QApplication.
CommandLine parseCommandLine(const QStringList& arguments);
