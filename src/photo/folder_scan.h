#pragma once
// The viewer's folder list: the pictures of one folder and the stepping
// through them with wrap-around at both ends.

#include <QString>
#include <QStringList>

namespace photo {

// Directory part of a path, before its last separator.
QString folderOf(const QString& path);
// Every file of the folder (hidden ones included, subfolders not entered) whose
// lower-cased extension is a picture extension, as full paths, in name order:
// case-insensitively, then by code unit.
QStringList scanPictureFolder(const QString& folder);
// Position of the first entry equal to path (letter case counts), else the
// number of entries.
int indexOfPath(const QStringList& files, const QString& path);

// One step with wrap-around over the entries 0..last.
int stepForward(int index, int last);
int stepBack(int index, int last);

} // namespace photo
