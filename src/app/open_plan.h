#pragma once
// What a set of named things (files, folders, playlists, addresses) opens as:
// the films and sounds for the list driver in the order given, the pictures
// for the viewer, and one line for each thing that cannot open. A plain
// function of the file system, used by the command line, a drop, the open
// dialog and the hand-over alike.

#include <QString>
#include <QStringList>

namespace opening {

struct OpenPlan {
    QStringList films;    // local paths and addresses for the player, in order
    QStringList pictures; // pictures, in order; the first opens in the viewer
    QStringList lines;    // "… is a folder with no films or pictures", ...
    // A folder or a playlist was among them: a list even of one entry.
    bool listed = false;
};

// True for the extension (lower case, with its dot) of a film or a sound.
bool isPlayableExtension(const QString& lowerExt);

// given: absolute local paths and http(s) addresses. A folder contributes its
// playable files and pictures in the program's name order (its subfolders are
// not entered); a playlist its entries (a playlist inside it is not read). A
// missing file stays among the films: the driver skips it as any missing entry.
OpenPlan planOpen(const QStringList& given);

// The line for a file that is neither a film, a sound nor a picture, or empty
// when it may be one (then the player tries it). Looks at the file's content.
QString notPlayableLine(const QString& path);

} // namespace opening
