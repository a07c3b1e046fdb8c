#pragma once
// The program's fixed texts that more than one place shows: messages and the
// video panel's captions. Each is written here once; tests/test_widgets_texts
// holds every one to the exact text the program must show, and fails when a
// source file spells one again instead of naming it.

#include <QString>

namespace texts {

// A message for a file that is named but not there (or not a regular file).
inline const QString FileMissing =
    QStringLiteral("The file with this name in this folder is not present.");
// A message for a list window's command given with no line chosen.
inline const QString ChooseLine = QStringLiteral("Choose a line");
// A message for a file chosen as a list that is none.
inline const QString NotAList = QStringLiteral("This file is not the list of video");
// A message after the loudness of a list was stored in its file.
inline const QString LoudnessStored = QStringLiteral("THE LEVEL OF LOUDNESS IS ESTABLISHED");

// The video panel's captions: the engine's own two, and the open routine's
// for a file without a picture.
inline const QString VideoNotLoaded = QStringLiteral("VIDEO IS NOT LOADED");
inline const QString VideoLoaded = QStringLiteral("VIDEO IS LOADED");
inline const QString AudioLoaded = QStringLiteral("THE AUDIO IS LOADED");

} // namespace texts
