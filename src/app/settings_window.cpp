/*
 * Shows the player's settings as a form and reports each real change at once; there is no OK or
 * Cancel step. Values go in through setSettings, which fills the widgets, and come back through
 * read, which gathers them into one PlayerSettings and emits it whole. Both share m_settings, the
 * last known state, and m_showing, which keeps read quiet while the widgets are being filled.
 */
#include "app/settings_window.h"
#include <QCoreApplication>

#include "platform/dialogs.h"
#include "playback/play_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

TSettingsWindow::TSettingsWindow(const playback::PlayerSettings& s, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setWindowTitle(QCoreApplication::translate("TSettingsWindow", "Kavelo Settings"));
    // Closing destroys the window, so a plain pointer kept to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    hardwareDecoding =
        new QCheckBox(QCoreApplication::translate("TSettingsWindow", "Hardware decoding"), this);
    continuePoints = new QCheckBox(
        QCoreApplication::translate("TSettingsWindow", "Continue where I stopped"), this);
    seekPreviews =
        new QCheckBox(QCoreApplication::translate("TSettingsWindow", "Seek previews"), this);
    keepLoudness = new QCheckBox(
        QCoreApplication::translate("TSettingsWindow", "Keep the loudness for the next start"),
        this);
    shortJump = new QSpinBox(this);
    // The box clamps what it is given: a stored 0 shows as 1, and the next change of any setting
    // reports that 1 as well.
    shortJump->setRange(1, 600);
    shortJump->setSuffix(QStringLiteral(" s"));
    longJump = new QSpinBox(this);
    longJump->setRange(1, 3600);
    longJump->setSuffix(QStringLiteral(" s"));
    screenshotFolder = new QLineEdit(this);
    screenshotFolder->setPlaceholderText(playback::defaultScreenshotFolder());
    screenshotFormat = new QComboBox(this);
    // The caption is only shown; the second value is what read stores and setSettings looks up.
    screenshotFormat->addItem(QStringLiteral("PNG"), QStringLiteral("png"));
    screenshotFormat->addItem(QStringLiteral("JPEG"), QStringLiteral("jpg"));
    named(hardwareDecoding, "hardwareDecoding");
    named(continuePoints, "continuePoints");
    named(seekPreviews, "seekPreviews");
    named(keepLoudness, "keepLoudness");
    named(shortJump, "shortJump");
    named(longJump, "longJump");
    named(screenshotFolder, "screenshotFolder");
    named(screenshotFormat, "screenshotFormat");

    auto* choose = new QPushButton(QCoreApplication::translate("TSettingsWindow", "Choose…"), this);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(screenshotFolder, 1);
    folderRow->addWidget(choose);
    auto* form = new QFormLayout(this);
    form->addRow(hardwareDecoding);
    form->addRow(continuePoints);
    form->addRow(seekPreviews);
    form->addRow(keepLoudness);
    form->addRow(QCoreApplication::translate("TSettingsWindow", "Short jump (Home, End)"),
                 shortJump);
    form->addRow(QCoreApplication::translate("TSettingsWindow", "Long jump (Page Up, Page Down)"),
                 longJump);
    form->addRow(QCoreApplication::translate("TSettingsWindow", "Screenshot folder"), folderRow);
    form->addRow(QCoreApplication::translate("TSettingsWindow", "Screenshot format"),
                 screenshotFormat);

    // Filled before the signals are connected, so opening the window reports nothing.
    setSettings(s);
    for (QCheckBox* c : {hardwareDecoding, continuePoints, seekPreviews, keepLoudness})
        connect(c, &QCheckBox::toggled, this, &TSettingsWindow::read);
    for (QSpinBox* b : {shortJump, longJump})
        connect(b, &QSpinBox::valueChanged, this, &TSettingsWindow::read);
    // Comes on Enter or when the field loses focus, so a half-typed path is not reported.
    connect(screenshotFolder, &QLineEdit::editingFinished, this, &TSettingsWindow::read);
    connect(screenshotFormat, &QComboBox::currentIndexChanged, this, &TSettingsWindow::read);
    connect(choose, &QPushButton::clicked, this, [this] {
        const QString dir = platform::chooseFolder(
            this, QCoreApplication::translate("TSettingsWindow", "Screenshot folder"),
            screenshotFolder->text());
        if (dir.isEmpty()) return;
        screenshotFolder->setText(dir);
        // setText does not emit editingFinished, so the chosen folder has to be read here.
        read();
    });
}

void TSettingsWindow::setSettings(const playback::PlayerSettings& s) {
    m_settings = s;
    // Without this, the first box to change would call read while the others still hold old
    // values, and that mixture would replace m_settings and be emitted.
    m_showing = true;
    hardwareDecoding->setChecked(s.hardwareDecoding);
    continuePoints->setChecked(s.continuePoints);
    seekPreviews->setChecked(s.seekPreviews);
    keepLoudness->setChecked(s.keepLoudness);
    shortJump->setValue(s.shortJumpSeconds);
    longJump->setValue(s.longJumpSeconds);
    screenshotFolder->setText(s.screenshotFolder);
    // findData gives -1 for an unknown format; qMax turns that into 0, the PNG entry.
    screenshotFormat->setCurrentIndex(qMax(0, screenshotFormat->findData(s.screenshotFormat)));
    m_showing = false;
}

void TSettingsWindow::read() {
    if (m_showing) return;
    // Starting from a copy keeps any field that has no widget here.
    playback::PlayerSettings s = m_settings;
    s.hardwareDecoding = hardwareDecoding->isChecked();
    s.continuePoints = continuePoints->isChecked();
    s.seekPreviews = seekPreviews->isChecked();
    s.keepLoudness = keepLoudness->isChecked();
    s.shortJumpSeconds = shortJump->value();
    s.longJumpSeconds = longJump->value();
    s.screenshotFolder = screenshotFolder->text().trimmed();
    s.screenshotFormat = screenshotFormat->currentData().toString();
    // Leaving the folder field unedited also gets here; equal values end without a signal.
    if (s == m_settings) return;
    // Stored before the signal, so a slot that asks settings() already gets the new values.
    m_settings = s;
    emit changed(s);
}
