#pragma once
// The settings of the settings window, kept in Kavelo_settings.ini in the
// data folder (Qt's INI layout, [General] group). Read with QSettings; written
// whole through records::replaceFile, so a crash never leaves half a file.
// A missing file, key or unusable value reads as the default.

#include "records/safe_file.h"

#include <QString>

namespace playback {

inline const QString SettingsFileName = QStringLiteral("Kavelo_settings.ini");

struct PlayerSettings {
    bool hardwareDecoding = true; // hwdec=auto-safe; off: software only
    bool continuePoints = true;   // offer to go on where a film was left
    bool seekPreviews = true;  // pictures over the seek bar (key SeekPreviews, its own item's too)
    bool keepLoudness = false; // the loudness of the last run at the next start
    int shortJumpSeconds = 10; // 1..600
    int longJumpSeconds = 60;  // 1..3600
    QString screenshotFolder;  // empty: the pictures folder's Kavelo subfolder
    QString screenshotFormat = QStringLiteral("png"); // "png" or "jpg"
    double loudness = -50; // the last loudness, used when keepLoudness is on
    bool operator==(const PlayerSettings&) const = default;
};

PlayerSettings loadSettings(const QString& path);
// The file's text for s, as QSettings would read it back.
QByteArray settingsText(const PlayerSettings& s);
records::IoStatus storeSettings(const QString& path, const PlayerSettings& s);

} // namespace playback
