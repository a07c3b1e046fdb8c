#include "platform/wallpaper.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace platform {

namespace {

// Runs a helper program with an argument list; its standard output on success.
bool runHelper(const QString& program, const QStringList& args, QByteArray* out = nullptr) {
    const QString exe = QStandardPaths::findExecutable(program);
    if (exe.isEmpty()) return false;
    QProcess p;
    p.setProgram(exe);
    p.setArguments(args);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    if (out) *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A string as GVariant text: single quotes, with quotes and backslashes escaped.
QString gvariantString(const QString& s) {
    QString r = s;
    r.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + r + u'\'';
}

// Reads GVariant string text back ('...' or "..."), undoing the escapes.
QString parseGvariantString(QString t) {
    t = t.trimmed();
    if (t.size() < 2 || (t.front() != u'\'' && t.front() != u'"') || t.back() != t.front())
        return t;
    QString r;
    for (qsizetype i = 1; i + 1 < t.size(); ++i) {
        if (t[i] == u'\\' && i + 2 < t.size()) ++i;
        r += t[i];
    }
    return r;
}

bool gsettingsSet(const QString& schema, const QStringList& keys, const QString& value) {
    bool any = false;
    for (const QString& key : keys) {
        if (!runHelper("gsettings", {"set", schema, key, gvariantString(value)})) continue;
        QByteArray out;
        if (runHelper("gsettings", {"get", schema, key}, &out) &&
            parseGvariantString(QString::fromUtf8(out)) == value)
            any = true;
        else if (key == keys.front())
            return false; // the main key did not take it
    }
    return any;
}

bool xfceSet(const QString& path) {
    QByteArray list;
    if (!runHelper("xfconf-query", {"-c", "xfce4-desktop", "-l"}, &list)) return false;
    bool any = false;
    for (const QByteArray& line : list.split('\n')) {
        const QString prop = QString::fromUtf8(line).trimmed();
        if (!prop.endsWith("/last-image")) continue;
        if (!runHelper("xfconf-query", {"-c", "xfce4-desktop", "-p", prop, "-s", path})) continue;
        QByteArray out;
        if (runHelper("xfconf-query", {"-c", "xfce4-desktop", "-p", prop}, &out) &&
            QString::fromUtf8(out).trimmed() == path)
            any = true;
    }
    return any;
}

QString jsString(const QString& s) {
    // A JSON string literal is a valid script literal and cannot break out of its quotes.
    const QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(a.mid(1, a.size() - 2));
}

bool kdeSet(const QString& path) {
    QDBusInterface shell("org.kde.plasmashell", "/PlasmaShell", "org.kde.PlasmaShell",
                         QDBusConnection::sessionBus());
    if (!shell.isValid()) return false;
    const QString uri = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    const QString loop = "var ds = desktops();"
                         "for (var i = 0; i < ds.length; i++) {"
                         "  var d = ds[i];"
                         "  d.wallpaperPlugin = 'org.kde.image';"
                         "  d.currentConfigGroup = ['Wallpaper', 'org.kde.image', 'General'];"
                         "  %1"
                         "}";
    QDBusReply<QString> set =
        shell.call("evaluateScript", loop.arg("d.writeConfig('Image', " + jsString(uri) + ");"));
    if (!set.isValid()) return false;
    QDBusReply<QString> back =
        shell.call("evaluateScript", loop.arg("print(d.readConfig('Image') + '\\n');"));
    if (!back.isValid()) return false;
    const QStringList lines = back.value().split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty()) return false;
    for (const QString& l : lines)
        if (l.trimmed() != uri) return false;
    return true;
}

// Waits for the portal's Response signal of one request.
class PortalResponse : public QObject {
    Q_OBJECT
public:
    int code = -1;
    QEventLoop loop;
public slots:
    void onResponse(uint response, const QVariantMap&) {
        code = int(response);
        loop.quit();
    }
};

bool portalSet(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusInterface portal("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                          "org.freedesktop.portal.Wallpaper", bus);
    if (!portal.isValid()) return false;
    QVariantMap options{{"show-preview", false}, {"set-on", QStringLiteral("background")}};
    QDBusReply<QDBusObjectPath> handle =
        portal.call("SetWallpaperFile", QString(),
                    QVariant::fromValue(QDBusUnixFileDescriptor(f.handle())), options);
    if (!handle.isValid()) return false;
    PortalResponse r;
    bus.connect("org.freedesktop.portal.Desktop", handle.value().path(),
                "org.freedesktop.portal.Request", "Response", &r,
                SLOT(onResponse(uint, QVariantMap)));
    QTimer::singleShot(10000, &r.loop, &QEventLoop::quit);
    r.loop.exec();
    return r.code == 0;
}

} // namespace

WallpaperBackend wallpaperBackendFor(const QString& currentDesktop) {
    for (const QString& raw : currentDesktop.split(u':', Qt::SkipEmptyParts)) {
        const QString d = raw.trimmed().toUpper();
        if (d == "KDE") return WallpaperBackend::Kde;
        if (d == "XFCE") return WallpaperBackend::Xfce;
        if (d == "X-CINNAMON" || d == "CINNAMON") return WallpaperBackend::Cinnamon;
        if (d == "MATE") return WallpaperBackend::Mate;
        if (d == "GNOME" || d == "GNOME-FLASHBACK" || d == "GNOME-CLASSIC" || d == "UNITY" ||
            d == "BUDGIE" || d == "PANTHEON" || d == "UBUNTU" || d == "POP")
            return WallpaperBackend::Gnome;
    }
    return WallpaperBackend::Portal;
}

bool setDesktopWallpaper(const QString& path, WallpaperBackend backend) {
    const QString abs = QFileInfo(path).absoluteFilePath();
    const QString uri = QUrl::fromLocalFile(abs).toString(QUrl::FullyEncoded);
    switch (backend) {
    case WallpaperBackend::Gnome:
        return gsettingsSet("org.gnome.desktop.background", {"picture-uri", "picture-uri-dark"},
                            uri);
    case WallpaperBackend::Cinnamon:
        return gsettingsSet("org.cinnamon.desktop.background", {"picture-uri"}, uri);
    case WallpaperBackend::Mate:
        return gsettingsSet("org.mate.background", {"picture-filename"}, abs);
    case WallpaperBackend::Kde:
        return kdeSet(abs);
    case WallpaperBackend::Xfce:
        return xfceSet(abs);
    case WallpaperBackend::Portal:
        return portalSet(abs);
    }
    return false;
}

bool setDesktopWallpaper(const QString& path) {
    const WallpaperBackend b = wallpaperBackendFor(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    if (setDesktopWallpaper(path, b)) return true;
    return b != WallpaperBackend::Portal && setDesktopWallpaper(path, WallpaperBackend::Portal);
}

} // namespace platform

#include "wallpaper.moc"
