#pragma once
// A main window with the program's list folder at hand: stand-in films and
// list files written as the list windows write them.

#include "lists/list_file.h"
#include "support/main_window.h"

class ListFilesTest : public MainWindowTest {
protected:
    // A stand-in film (one byte) in the temporary folder.
    QString film(const QString& name) { return fixtures::writeFile(folder.file(name), "x"); }
    QString listsDir() { return DataPath("Kavelo_lists"); }
    // A list file of the given entries in the list folder; returns its path.
    QString writeList(const QString& name, const QList<lists::ListEntry>& entries) {
        lists::ListContents c;
        c.entries = entries;
        return fixtures::writeFile(listsDir() + "/" + name, lists::encodeList(c));
    }
};
