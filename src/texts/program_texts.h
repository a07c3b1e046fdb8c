#pragma once
// The program's fixed texts that more than one place shows: messages and the
// video panel's captions. The messages come in the user's language; the
// captions are state words the program compares, so they stay English here and
// the video panel shows them translated (TPanel::shownCaption). Each is written here once;
// tests/test_widgets_texts holds every one to the exact text the program must show, and fails when
// a source file spells one again instead of naming it.

#include <QCoreApplication>
#include <QString>

namespace texts {

// A message for a file that is named but not there (or not a regular file).
inline QString FileMissing() {
    return QCoreApplication::translate("texts",
                                       "The file with this name in this folder is not present.");
}
// A message for a list window's command given with no line chosen.
inline QString ChooseLine() {
    return QCoreApplication::translate("texts", "Choose a line");
}
// A message for a file chosen as a list that is none.
inline QString NotAList() {
    return QCoreApplication::translate("texts", "This file is not the list of video");
}
// A message after the loudness of a list was stored in its file.
inline QString LoudnessStored() {
    return QCoreApplication::translate("texts", "THE LEVEL OF LOUDNESS IS ESTABLISHED");
}

// The video panel's captions: the engine's own two, and the open routine's
// for a file without a picture.
inline const QString VideoNotLoaded =
    QStringLiteral(QT_TRANSLATE_NOOP("TPanel", "VIDEO IS NOT LOADED"));
inline const QString VideoLoaded = QStringLiteral(QT_TRANSLATE_NOOP("TPanel", "VIDEO IS LOADED"));
inline const QString AudioLoaded =
    QStringLiteral(QT_TRANSLATE_NOOP("TPanel", "THE AUDIO IS LOADED"));

} // namespace texts
