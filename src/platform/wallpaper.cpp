#include "platform/wallpaper.h"
#include <QCoreApplication>

#include "platform/file_names.h"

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
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// Runs a helper program with an argument list; its standard output on success.
// Returns why it failed, empty on success.
QString runHelper(const QString& program, const QStringList& args, QByteArray* out = nullptr) {
    const QString exe = QStandardPaths::findExecutable(program);
    if (exe.isEmpty()) return program + " is not installed";
    QProcess p;
    p.setProgram(exe);
    p.setArguments(args);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(1000);
        return program + " gave no answer within 10 seconds";
    }
    if (out) *out = p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit) return program + " crashed";
    if (p.exitCode() == 0) return {};
    const QString err =
        QString::fromLocal8Bit(p.readAllStandardError()).trimmed().section(u'\n', 0, 0);
    return program + " failed" + (err.isEmpty() ? QString() : ": " + err);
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

QString gsettingsSet(const QString& schema, const QStringList& keys, const QString& value) {
    QString why;
    bool any = false;
    for (const QString& key : keys) {
        why = runHelper("gsettings", {"set", schema, key, gvariantString(value)});
        if (!why.isEmpty()) {
            if (key == keys.front()) return why;
            continue;
        }
        QByteArray out;
        why = runHelper("gsettings", {"get", schema, key}, &out);
        if (why.isEmpty() && parseGvariantString(QString::fromUtf8(out)) == value)
            any = true;
        else if (key == keys.front()) // the main key did not take it
            return why.isEmpty() ? schema + " " + key + " did not keep the new value" : why;
    }
    return any ? QString() : why;
}

QString xfceSet(const QString& path) {
    QByteArray list;
    QString why = runHelper("xfconf-query", {"-c", "xfce4-desktop", "-l"}, &list);
    if (!why.isEmpty()) return why;
    why =
        QCoreApplication::translate("PortalResponse", "xfce4-desktop has no backdrop image to set");
    bool any = false;
    for (const QByteArray& line : list.split('\n')) {
        const QString prop = QString::fromUtf8(line).trimmed();
        if (!prop.endsWith("/last-image")) continue;
        QString failed = runHelper("xfconf-query", {"-c", "xfce4-desktop", "-p", prop, "-s", path});
        QByteArray out;
        if (failed.isEmpty())
            failed = runHelper("xfconf-query", {"-c", "xfce4-desktop", "-p", prop}, &out);
        if (failed.isEmpty() && QString::fromUtf8(out).trimmed() == path)
            any = true;
        else
            why = failed.isEmpty() ? prop + " did not keep the new value" : failed;
    }
    return any ? QString() : why;
}

QString jsString(const QString& s) {
    // A JSON string literal is a valid script literal and cannot break out of its quotes.
    const QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(a.mid(1, a.size() - 2));
}

QString kdeSet(const QString& path) {
    QDBusInterface shell("org.kde.plasmashell", "/PlasmaShell", "org.kde.PlasmaShell",
                         QDBusConnection::sessionBus());
    if (!shell.isValid())
        return QCoreApplication::translate("PortalResponse",
                                           "the Plasma shell is not on the session bus");
    const QString uri = QString::fromLatin1(fileUri(path));
    const QString loop = "var ds = desktops();"
                         "for (var i = 0; i < ds.length; i++) {"
                         "  var d = ds[i];"
                         "  d.wallpaperPlugin = 'org.kde.image';"
                         "  d.currentConfigGroup = ['Wallpaper', 'org.kde.image', 'General'];"
                         "  %1"
                         "}";
    QDBusReply<QString> set =
        shell.call("evaluateScript", loop.arg("d.writeConfig('Image', " + jsString(uri) + ");"));
    if (!set.isValid()) return "the Plasma shell refused: " + set.error().message();
    QDBusReply<QString> back =
        shell.call("evaluateScript", loop.arg("print(d.readConfig('Image') + '\\n');"));
    if (!back.isValid()) return "the Plasma shell refused: " + back.error().message();
    const QStringList lines = back.value().split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return QCoreApplication::translate("PortalResponse", "the Plasma shell has no desktop");
    for (const QString& l : lines)
        if (l.trimmed() != uri)
            return QCoreApplication::translate("PortalResponse",
                                               "a desktop did not keep the new picture");
    return {};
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

QString portalSet(const QString& path) {
    const int fd = openForReading(path, O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return "cannot read the picture: " + QString::fromLocal8Bit(std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return QCoreApplication::translate("PortalResponse", "no session bus");
    QDBusInterface portal("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                          "org.freedesktop.portal.Wallpaper", bus);
    if (!portal.isValid())
        return QCoreApplication::translate("PortalResponse",
                                           "no desktop portal on the session bus");
    QVariantMap options{{"show-preview", false}, {"set-on", QStringLiteral("background")}};
    QDBusReply<QDBusObjectPath> handle = portal.call(
        "SetWallpaperFile", QString(), QVariant::fromValue(QDBusUnixFileDescriptor(fd)), options);
    if (!handle.isValid()) return "the portal refused: " + handle.error().message();
    PortalResponse r;
    bus.connect("org.freedesktop.portal.Desktop", handle.value().path(),
                "org.freedesktop.portal.Request", "Response", &r,
                SLOT(onResponse(uint, QVariantMap)));
    QTimer::singleShot(10000, &r.loop, &QEventLoop::quit);
    r.loop.exec();
    switch (r.code) {
    case 0:
        return {};
    case -1:
        return QCoreApplication::translate("PortalResponse",
                                           "the portal gave no answer within 10 seconds");
    case 1:
        return QStringLiteral("cancelled");
    default:
        return QCoreApplication::translate("PortalResponse", "the portal could not set it");
    }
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

QString wallpaperBackendName(WallpaperBackend backend) {
    switch (backend) {
    case WallpaperBackend::Gnome:
        return QStringLiteral("GNOME");
    case WallpaperBackend::Cinnamon:
        return QStringLiteral("Cinnamon");
    case WallpaperBackend::Mate:
        return QStringLiteral("MATE");
    case WallpaperBackend::Kde:
        return QStringLiteral("KDE");
    case WallpaperBackend::Xfce:
        return QStringLiteral("XFCE");
    case WallpaperBackend::Portal:
        return QStringLiteral("portal");
    }
    return {};
}

bool setDesktopWallpaper(const QString& path, WallpaperBackend backend, QString* reason) {
    const QString abs = QFileInfo(path).absoluteFilePath();
    // The URI of the name's bytes; a desktop that takes a plain path takes
    // text, which a name that is not UTF-8 cannot be.
    const QString uri = QString::fromLatin1(fileUri(abs));
    const bool takesUri = backend == WallpaperBackend::Gnome ||
                          backend == WallpaperBackend::Cinnamon ||
                          backend == WallpaperBackend::Kde || backend == WallpaperBackend::Portal;
    if (!takesUri && holdsRawBytes(abs)) {
        if (reason)
            *reason = QCoreApplication::translate(
                          "PortalResponse", "%1 cannot take a picture whose name is not UTF-8")
                          .arg(wallpaperBackendName(backend));
        return false;
    }
    QString why;
    switch (backend) {
    case WallpaperBackend::Gnome:
        why =
            gsettingsSet("org.gnome.desktop.background", {"picture-uri", "picture-uri-dark"}, uri);
        break;
    case WallpaperBackend::Cinnamon:
        why = gsettingsSet("org.cinnamon.desktop.background", {"picture-uri"}, uri);
        break;
    case WallpaperBackend::Mate:
        why = gsettingsSet("org.mate.background", {"picture-filename"}, abs);
        break;
    case WallpaperBackend::Kde:
        why = kdeSet(abs);
        break;
    case WallpaperBackend::Xfce:
        why = xfceSet(abs);
        break;
    case WallpaperBackend::Portal:
        why = portalSet(abs);
        break;
    }
    if (reason) *reason = why;
    return why.isEmpty();
}

bool setDesktopWallpaper(const QString& path, QString* failure) {
    const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    const WallpaperBackend b = wallpaperBackendFor(desktop);
    QStringList tried;
    QString why;
    if (b != WallpaperBackend::Portal) {
        if (setDesktopWallpaper(path, b, &why)) return true;
        tried << wallpaperBackendName(b) + " (" + why + ")";
    }
    if (setDesktopWallpaper(path, WallpaperBackend::Portal, &why)) return true;
    tried << "portal (" + why + ")";
    if (failure) {
        *failure = "Tried: " + tried.join("; ") + ".";
        // Why only the portal: the desktop's own way is unknown.
        if (b == WallpaperBackend::Portal)
            *failure += "\n\rThe desktop" +
                        (desktop.isEmpty() ? QString() : " \"" + desktop + "\"") +
                        " is none of GNOME, KDE, XFCE, Cinnamon or MATE.";
    }
    return false;
}

void setDesktopWallpaperInBackground(const QString& path,
                                     std::function<void(bool, const QString&)> done) {
    // One thread, so that two requests end in the order they were made; a
    // QThread of its own, whose event loop the portal's answer needs.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        p->setExpiryTimeout(5000);
        return p;
    }();
    pool->start([path, done = std::move(done)] {
        QString failure;
        const bool ok = setDesktopWallpaper(path, &failure);
        done(ok, failure);
    });
}

} // namespace platform

#include "wallpaper.moc"
