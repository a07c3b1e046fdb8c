#pragma once
// The desktop's media controls (media keys, GNOME/KDE media widgets, playerctl):
// the MPRIS interfaces org.mpris.MediaPlayer2 and org.mpris.MediaPlayer2.Player on
// the session bus, as org.mpris.MediaPlayer2.kavelo.
//
// Every call goes through the main window's command map (FormShortCut) or the
// handler behind the same control, so the buttons' enabled states decide what a
// call may do, exactly as for a key. What the properties show is read from the
// window and the player state a few times a second; a change is announced with
// PropertiesChanged; every jump of the position is announced with Seeked.

#include "platform/wait_for.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

class PlayerWindow;

// A snapshot of what the desktop sees.
struct MprisView {
    QString status = QStringLiteral("Stopped"); // Playing, Paused or Stopped
    QString trackId;                            // object path of the loaded file
    QVariantMap metadata;
    double volume = 0;
    double rate = 1.0; // the engine's speed, slow motion included
    bool canGoNext = false, canGoPrevious = false, canPlay = false, canPause = false,
         canSeek = false;
    bool operator==(const MprisView&) const = default;
};

class Mpris : public QObject {
    Q_OBJECT
public:
    static constexpr const char* ServiceName = "org.mpris.MediaPlayer2.kavelo";
    static constexpr const char* ObjectPath = "/org/mpris/MediaPlayer2";

    // Registers on bus (the session bus in the program). A second Kavelo gets a
    // name of its own (ServiceName + ".instance<pid>").
    explicit Mpris(PlayerWindow* window, QDBusConnection bus = QDBusConnection::sessionBus());
    ~Mpris() override;
    bool registered() const { return !m_service.isEmpty(); }
    QString service() const { return m_service; }

    // Reads the window and the state now, announcing what changed.
    void refresh();
    const MprisView& view() const { return m_view; }
    MprisView look() const;

    // The calls, in the player's own units where they differ (microseconds).
    void raise();
    void quit();
public slots:
    void playPause();
    void play();
    void pause();
    void stop();
    void next();
    void previous();

public:
    void seek(qlonglong offsetUs);
    void setPosition(const QString& trackId, qlonglong positionUs);
    void openUri(const QString& uri);
    qlonglong positionUs() const;
    void setVolume(double volume);
    // The speed keys' range, and slow motion's slowest below it.
    static constexpr double MaximumRate = 4.0;
    static constexpr double MinimumRate = 0.25 / 10;

signals:
    void seeked(qlonglong positionUs);

private:
    void seekTo(long long target); // engine units
    void announce(const QString& interface, const QVariantMap& changed);

    // What the file tells of itself, read once per file.
    struct FileTags {
        QString key; // the file and its length
        QString title, album, artUrl;
        QStringList artists;
    };
    const FileTags& tags(const QString& file) const;
    // Looks for the file's cover on a worker (libavformat opens the file); once
    // found it is kept for the file and the metadata is announced anew.
    void findArt(const QString& file) const;

    PlayerWindow* m_form;
    mutable FileTags m_tags;
    QDBusConnection m_bus;
    QString m_service;
    MprisView m_view;
    QTimer m_poll;
    QString m_lastFile;
    int m_track = 0;
    mutable QHash<QString, QString> m_art; // a file's cover picture once looked for ("" none)
    mutable QSet<QString> m_artSought;     // files whose cover is being looked for
    platform::Delivery m_delivery{this};   // the workers' findings, handed back here
};
