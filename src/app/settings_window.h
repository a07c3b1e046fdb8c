#pragma once
// The settings window (popup item "Settings - F5"): hardware decoding,
// going on where a film was left, seek previews, the screenshot folder and
// format, the jump lengths and keeping the loudness across starts. Every
// change is told at once (changed) and kept by the main window.

#include "playback/player_settings.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

class TSettingsWindow : public QWidget {
    Q_OBJECT
public:
    TSettingsWindow(const playback::PlayerSettings& s, QWidget* parent);
    playback::PlayerSettings settings() const { return m_settings; }
    // Shows other values (a popup item changed one) without telling changed.
    void setSettings(const playback::PlayerSettings& s);

    QCheckBox *hardwareDecoding, *continuePoints, *seekPreviews, *keepLoudness;
    QSpinBox *shortJump, *longJump;
    QLineEdit* screenshotFolder;
    QComboBox* screenshotFormat;

signals:
    void changed(const playback::PlayerSettings& s);

private:
    void read();
    playback::PlayerSettings m_settings;
    bool m_showing = false;
};
