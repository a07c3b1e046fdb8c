// The wallpaper backends, with fake desktop setting programs on PATH.
#include "platform/file_names.h"
#include "platform/wallpaper.h"
#include "support/fixtures.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using platform::WallpaperBackend;

namespace {
// Puts a folder of fake programs first on PATH for the test's life.
class FakePath {
public:
    FakePath() : m_old(qgetenv("PATH")) { qputenv("PATH", m_dir.path().toUtf8() + ":" + m_old); }
    ~FakePath() { qputenv("PATH", m_old); }
    void program(const QString& name, const QByteArray& script) {
        const QString p = fixtures::writeFile(m_dir.filePath(name), "#!/bin/sh\n" + script);
        QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString store() const { return m_dir.filePath("store"); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};

// A gsettings that keeps each key in a file, as the real one keeps it in dconf.
// clang-format off
const QByteArray Gsettings = R"SH(store="$(dirname "$0")/store"; mkdir -p "$store"
case "$1" in
  set) printf '%s' "$4" > "$store/$2.$3" ;;
  get) [ -f "$store/$2.$3" ] && cat "$store/$2.$3" && echo || echo "''" ;;
  *) exit 1 ;;
esac
)SH";
// clang-format on
} // namespace

TEST(PhotoWallpaper, BackendByDesktop) {
    const std::pair<const char*, WallpaperBackend> cases[] = {
        {"GNOME", WallpaperBackend::Gnome},
        {"ubuntu:GNOME", WallpaperBackend::Gnome},
        {"Budgie:GNOME", WallpaperBackend::Gnome},
        {"Unity", WallpaperBackend::Gnome},
        {"KDE", WallpaperBackend::Kde},
        {"XFCE", WallpaperBackend::Xfce},
        {"X-Cinnamon", WallpaperBackend::Cinnamon},
        {"MATE", WallpaperBackend::Mate},
        {"", WallpaperBackend::Portal},
        {"sway", WallpaperBackend::Portal},
    };
    for (auto [desktop, want] : cases)
        EXPECT_EQ(platform::wallpaperBackendFor(desktop), want) << desktop;
}

TEST(PhotoWallpaper, GnomeSetsBothKeysAndReadsBack) {
    FakePath fake;
    fake.program("gsettings", Gsettings);
    QTemporaryDir dir;
    const QString pic = fixtures::writeFile(dir.filePath("it's a picture.jpg"), "x");
    ASSERT_TRUE(platform::setDesktopWallpaper(pic, WallpaperBackend::Gnome));
    const QString uri = QUrl::fromLocalFile(pic).toString(QUrl::FullyEncoded);
    for (const char* key : {"picture-uri", "picture-uri-dark"}) {
        const QByteArray stored =
            fixtures::readFile(fake.store() + "/org.gnome.desktop.background." + key);
        // A GVariant string: quoted, the quote in the name escaped.
        EXPECT_EQ(stored, "'" + uri.toUtf8().replace("'", "\\'") + "'");
    }
}

// A name that is not UTF-8 went to the desktop decoded lossily (a URI of
// U+FFFD): the URI now carries its bytes, and a desktop that takes a plain
// path, which is text, says why it cannot take it.
TEST(PhotoWallpaper, NamesThatAreNotUtf8) {
    FakePath fake;
    fake.program("gsettings", Gsettings);
    QTemporaryDir dir;
    const QByteArray bytes = QFile::encodeName(dir.path()) + "/caf\xE9.jpg";
    const QString pic = platform::decodeFileName(bytes);
    ASSERT_TRUE(platform::setDesktopWallpaper(pic, WallpaperBackend::Gnome));
    const QByteArray stored =
        fixtures::readFile(fake.store() + "/org.gnome.desktop.background.picture-uri");
    EXPECT_TRUE(stored.endsWith("/caf%E9.jpg'")) << stored.toStdString();
    QString why;
    EXPECT_FALSE(platform::setDesktopWallpaper(pic, WallpaperBackend::Mate, &why));
    EXPECT_EQ(why, "MATE cannot take a picture whose name is not UTF-8");
}

TEST(PhotoWallpaper, KeysThatDoNotTakeTheValueFail) {
    FakePath fake;
    // Accepts every write and keeps nothing, like another desktop's schema.
    fake.program("gsettings", "[ \"$1\" = get ] && echo \"'file:///old.png'\"; exit 0\n");
    QTemporaryDir dir;
    const QString pic = fixtures::writeFile(dir.filePath("a.png"), "x");
    QString why;
    EXPECT_FALSE(platform::setDesktopWallpaper(pic, WallpaperBackend::Gnome, &why));
    EXPECT_EQ(why, "org.gnome.desktop.background picture-uri did not keep the new value");
    // A failing helper fails too, with the first line it wrote as the reason.
    fake.program("gsettings", "echo 'No such schema \u201corg.gnome.desktop.background\u201d' >&2\n"
                              "echo 'second line' >&2; exit 1\n");
    EXPECT_FALSE(platform::setDesktopWallpaper(pic, WallpaperBackend::Gnome, &why));
    EXPECT_EQ(why, "gsettings failed: No such schema \u201corg.gnome.desktop.background\u201d");
}

// The failure names each method tried, and why each failed.
TEST(PhotoWallpaper, FailureNamesWhatWasTriedAndWhy) {
    FakePath fake;
    fake.program("gsettings", "exit 1\n");
    const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP");
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    QTemporaryDir dir;
    const QString pic = fixtures::writeFile(dir.filePath("a.png"), "x");
    const struct {
        const char* desktop;
        QString tried;
        bool unknown;
    } cases[] = {
        {"GNOME", "Tried: GNOME (gsettings failed); portal (", false},
        {"XFCE", "Tried: XFCE (xfconf-query is not installed); portal (", false},
        {"sway", "Tried: portal (", true},
    };
    for (const auto& c : cases) {
        qputenv("XDG_CURRENT_DESKTOP", c.desktop);
        QString failure;
        EXPECT_FALSE(platform::setDesktopWallpaper(pic, &failure));
        EXPECT_TRUE(failure.startsWith(c.tried)) << failure.toStdString();
        // No portal without a session bus: the reason says so.
        EXPECT_TRUE(
            failure.contains(QRegularExpression("portal \\(no (session bus|desktop portal)")))
            << failure.toStdString();
        EXPECT_EQ(failure.contains("is none of GNOME, KDE, XFCE"), c.unknown) << c.desktop;
    }
    qputenv("XDG_CURRENT_DESKTOP", desktop);
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
}

TEST(PhotoWallpaper, XfceSetsEveryLastImage) {
    FakePath fake;
    // clang-format off
    fake.program("xfconf-query", R"SH(store="$(dirname "$0")/store"; mkdir -p "$store"
if [ "$3" = "-l" ]; then
  echo /backdrop/screen0/monitor0/workspace0/last-image
  echo /backdrop/screen0/monitor0/workspace0/image-style
  echo /backdrop/screen0/monitorVGA/workspace1/last-image
  exit 0
fi
f="$store/$(echo "$4" | tr / _)"
if [ "$5" = "-s" ]; then printf '%s\n' "$6" > "$f"; else cat "$f"; fi
)SH");
    // clang-format on
    QTemporaryDir dir;
    const QString pic = fixtures::writeFile(dir.filePath("a b.png"), "x");
    ASSERT_TRUE(platform::setDesktopWallpaper(pic, WallpaperBackend::Xfce));
    EXPECT_EQ(
        fixtures::readFile(fake.store() + "/_backdrop_screen0_monitor0_workspace0_last-image"),
        pic.toUtf8() + "\n");
    EXPECT_EQ(
        fixtures::readFile(fake.store() + "/_backdrop_screen0_monitorVGA_workspace1_last-image"),
        pic.toUtf8() + "\n");
    EXPECT_FALSE(
        QFile::exists(fake.store() + "/_backdrop_screen0_monitor0_workspace0_image-style"));
}

TEST(PhotoWallpaper, MissingHelperFails) {
    const QByteArray old = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    QTemporaryDir dir;
    const QString pic = fixtures::writeFile(dir.filePath("a.png"), "x");
    QString why;
    EXPECT_FALSE(platform::setDesktopWallpaper(pic, WallpaperBackend::Xfce, &why));
    EXPECT_EQ(why, "xfconf-query is not installed");
    EXPECT_FALSE(platform::setDesktopWallpaper(pic, WallpaperBackend::Mate, &why));
    EXPECT_EQ(why, "gsettings is not installed");
    qputenv("PATH", old);
}
