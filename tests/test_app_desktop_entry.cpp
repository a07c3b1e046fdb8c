// The desktop entry offers the program for every kind of file it opens.
#include "app/player_state.h"
#include "photo/codecs/imaging.h"
#include "support/fixtures.h"

#include <QMimeDatabase>
#include <gtest/gtest.h>

namespace {
QStringList desktopMimeTypes() {
    const QByteArray entry =
        fixtures::readFile(QStringLiteral(KAVELO_SOURCE_DIR "/data/org.kavelo.Kavelo.desktop"));
    for (const QByteArray& line : entry.split('\n'))
        if (line.startsWith("MimeType="))
            return QString::fromUtf8(line.mid(9)).split(u';', Qt::SkipEmptyParts);
    return {};
}

// Common video containers: the player opens whatever libmpv plays.
const char* const VideoExtensions[] = {".mp4", ".mkv",  ".webm", ".avi", ".mov",
                                       ".mpg", ".mpeg", ".wmv",  ".flv", ".3gp",
                                       ".ogv", ".m4v",  ".m2ts", ".vob", ".dv"};
} // namespace

TEST(DesktopEntry, OffersEveryTypeTheProgramOpens) {
    const QStringList offered = desktopMimeTypes();
    ASSERT_FALSE(offered.isEmpty());
    QStringList extensions = photo::PictureExtensions();
    // MIDI stays an audio extension of the lists, but libmpv has no synthesizer
    // to play it: the desktop is not told the program opens it.
    for (const QString& e : PlayerState::defaultAudioExtensions())
        if (e != ".mid") extensions << e;
    for (const char* e : VideoExtensions)
        extensions << QString::fromLatin1(e);
    const QMimeDatabase db;
    // Other players' playlists.
    for (const char* e : {".m3u", ".m3u8", ".pls", ".xspf"})
        extensions << QString::fromLatin1(e);
    for (const QString& e : extensions) {
        const QMimeType type = db.mimeTypeForFile("name" + e, QMimeDatabase::MatchExtension);
        if (type.isDefault()) continue; // a name the MIME database does not know (.jpa)
        QStringList names = type.aliases();
        names << type.name();
        bool found = false;
        for (const QString& n : names)
            found = found || offered.contains(n);
        EXPECT_TRUE(found) << e.toStdString() << " is " << type.name().toStdString();
    }
    for (const char* t :
         {"image/webp", "audio/flac", "audio/ogg", "audio/opus", "video/webm", "video/x-matroska",
          "video/mp4", "audio/mpeg", "image/jpeg", "audio/x-mpegurl",
          "application/vnd.apple.mpegurl", "audio/x-scpls", "application/xspf+xml"})
        EXPECT_TRUE(offered.contains(QLatin1String(t))) << t;
}
