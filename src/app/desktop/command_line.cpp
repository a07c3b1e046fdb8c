#include "app/desktop/command_line.h"

#include "photo/codecs/imaging.h"
#include "platform/file_names.h"
#include "platform/locations.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#ifndef KAVELO_VERSION
#define KAVELO_VERSION "0"
#endif

namespace {

// Help text with a stable program name in its usage line: without an application
// object Qt writes a placeholder there, with one the full path it was started by.
QString helpText(const QCommandLineParser& parser) {
    QString text = parser.helpText();
    const qsizetype end = text.indexOf(QLatin1String(" [options]"));
    if (text.startsWith(QLatin1String("Usage: ")) && end > 0)
        text.replace(7, end - 7, QStringLiteral("kavelo"));
    return text;
}

// The path of a local file:// address, from the address's own text: QUrl gives
// UTF-8 text only, and "%FF" of a name that is not UTF-8 would not come back
// as the byte 0xFF.
QString localPathOf(const QString& address) {
    QString rest = address.mid(5); // after "file:"
    if (rest.startsWith(u"//")) {
        const qsizetype slash = rest.indexOf(u'/', 2);
        rest = slash < 0 ? QString() : rest.mid(slash); // the host was checked empty
    }
    const qsizetype end = rest.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (end >= 0) rest.truncate(end);
    return platform::unescapeFileName(rest);
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine r;
    QCommandLineParser parser;
    // Qt's own options are single-dash words (-platform xcb).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Kavelo plays video and audio files and shows pictures.\n"
        "A picture given here opens in the photo viewer, anything else in the player.\n"
        "Lists and resume points are kept in $KAVELO_DATA_DIR, else $XDG_DATA_HOME/kavelo,\n"
        "else ~/.local/share/kavelo."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption newInstance(
        QStringLiteral("new-instance"),
        QStringLiteral("Start a program of its own, even when Kavelo already runs\n"
                       "(otherwise the file goes to the running program)."));
    parser.addOption(newInstance);
    parser.addPositionalArgument(
        QStringLiteral("file"),
        QStringLiteral("Local files, folders, playlists (M3U, M3U8, PLS, XSPF), file://\n"
                       "or http(s) addresses to open; several play as one list."),
        QStringLiteral("[file...]"));
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "display", "style",
          "stylesheet", "geometry", "qwindowgeometry", "title", "qwindowtitle", "icon",
          "qwindowicon", "session", "name", "dialogs", "visual"}) {
        QCommandLineOption o(QString::fromLatin1(name), {}, QStringLiteral("value"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    for (const char* name : {"reverse", "widgetcount", "sync", "nograb", "dograb"}) {
        QCommandLineOption o(QString::fromLatin1(name));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }

    if (!parser.parse(arguments)) {
        r.exit = true;
        r.exitCode = 2;
        r.err = QStringLiteral("kavelo: %1\n\n").arg(parser.errorText()) + helpText(parser);
        return r;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        r.exit = true;
        r.out = helpText(parser);
        return r;
    }
    if (parser.isSet(version)) {
        r.exit = true;
        r.out = QStringLiteral("Kavelo " KAVELO_VERSION "\n");
        return r;
    }

    r.newInstance = parser.isSet(newInstance);
    const QStringList names = parser.positionalArguments();
    if (names.isEmpty()) return r;
    r.given = names.first();
    QStringList refused;
    for (const QString& name : names) {
        QString path = name;
        // An existing file wins over an address look-alike ("a:b.mp4").
        static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
        if (!platform::fileExists(name) && scheme.match(name).hasMatch()) {
            if (platform::isAddress(name)) {
                r.files << name;
                continue;
            }
            QUrl url(name);
            if (url.host() == QLatin1String("localhost")) url.setHost({});
            if (!url.isValid() || !url.isLocalFile() || !url.host().isEmpty()) {
                refused << name;
                continue;
            }
            path = localPathOf(name);
        }
        if (path.isEmpty()) continue;
        // Made absolute on the string, so the bytes of a name that is not UTF-8
        // stay (QFileInfo would do the same for a valid name).
        if (!path.startsWith(u'/')) {
            char* cwd = ::getcwd(nullptr, 0);
            const QString here = cwd ? platform::decodeFileName(cwd) : QDir::currentPath();
            std::free(cwd);
            path = here + u'/' + path;
        }
        r.files << QDir::cleanPath(path);
    }
    if (!refused.isEmpty()) {
        QStringList lines;
        for (const QString& name : refused)
            lines << QStringLiteral(
                         "Kavelo opens local files and http(s) addresses only, not \"%1\".")
                         .arg(name);
        r.refused = lines.join(u'\n');
        r.err = QStringLiteral("kavelo: %1\n").arg(lines.join(QStringLiteral("\nkavelo: ")));
    }
    if (r.files.isEmpty()) return r;
    r.file = r.files.first();
    struct stat st {};
    const bool folder =
        ::stat(platform::encodeFileName(r.file).constData(), &st) == 0 && S_ISDIR(st.st_mode);
    r.several = r.files.size() > 1 || folder || platform::isAddress(r.file) ||
                platform::playlistKindOf(r.file) != platform::PlaylistKind::None;
    r.picture = !r.several && photo::isPictureExtension(photo::lowerExtension(r.file));
    return r;
}
