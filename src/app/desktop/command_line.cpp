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

// The English texts Qt's parser writes into the help and its errors, in
// Qt's own translation context. The parser asks no translator before the
// application object exists, so they are translated here: from Kavelo's own
// translations (which hold them all), else from Qt's.
constexpr const char* QtContext = "QCommandLineParser";
constexpr const char* FileSyntax = QT_TRANSLATE_NOOP("CommandLine", "[file...]");
constexpr const char* UsageText = QT_TRANSLATE_NOOP("QCommandLineParser", "Usage: %1");
constexpr const char* OptionsSyntax = QT_TRANSLATE_NOOP("QCommandLineParser", "[options]");
const char* const QtHeadings[] = {
    QT_TRANSLATE_NOOP("QCommandLineParser", "Options:"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Arguments:"),
};
const char* const QtHelpTexts[] = {
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help on commandline options."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help including Qt specific options."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays version information."),
};
const char* const QtErrorTexts[] = {
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown option '%1'."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown options: %1."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Missing value after '%1'."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unexpected value after '%1'."),
};

struct Texts {
    const TranslateText& translate;
    QString operator()(const char* context, const char* source) const {
        return translate ? translate(context, source) : QString::fromUtf8(source);
    }
    QString own(const char* source) const { return (*this)("CommandLine", source); }
};

// Help text with a stable program name in its usage line (without an
// application object Qt writes a placeholder there, with one the full path it
// was started by), in the user's language.
QString helpText(const QCommandLineParser& parser, const Texts& say) {
    QStringList lines = parser.helpText().split(u'\n');
    const QString options = QLatin1String(OptionsSyntax);
    if (!lines.isEmpty() && lines.first().startsWith(QLatin1String("Usage: ")) &&
        lines.first().contains(QLatin1Char(' ') + options)) {
        const QString syntax = lines.first().mid(lines.first().indexOf(QLatin1Char(' ') + options));
        lines.first() = say(QtContext, UsageText)
                            .arg(QStringLiteral("kavelo") +
                                 QString(syntax)
                                     .replace(options, say(QtContext, OptionsSyntax))
                                     .replace(QLatin1String(FileSyntax), say.own(FileSyntax)));
    }
    for (QString& line : lines) {
        for (const char* heading : QtHeadings)
            if (line == QLatin1String(heading)) line = say(QtContext, heading);
        for (const char* source : QtHelpTexts)
            if (line.endsWith(QLatin1String(source)))
                line = line.left(line.size() - qsizetype(qstrlen(source))) + say(QtContext, source);
    }
    return lines.join(u'\n');
}

// The parser's error in the user's language: its English text matched
// against Qt's patterns, the names it holds put into their translation.
QString errorText(const QCommandLineParser& parser, const Texts& say) {
    const QString error = parser.errorText();
    for (const char* source : QtErrorTexts) {
        const QString pattern = QLatin1String(source);
        const qsizetype at = pattern.indexOf(QLatin1String("%1"));
        const QString before = pattern.left(at), after = pattern.mid(at + 2);
        if (error.size() >= before.size() + after.size() && error.startsWith(before) &&
            error.endsWith(after))
            return say(QtContext, source)
                .arg(error.mid(before.size(), error.size() - before.size() - after.size()));
    }
    return error;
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

CommandLine parseCommandLine(const QStringList& arguments, const TranslateText& translate) {
    const Texts say{translate};
    CommandLine r;
    QCommandLineParser parser;
    // Qt's own options are single-dash words (-platform xcb).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(say.own(QT_TRANSLATE_NOOP(
        "CommandLine",
        "Kavelo plays video and audio files and shows pictures.\n"
        "A picture given here opens in the photo viewer, anything else in the player.\n"
        "Lists and resume points are kept in $KAVELO_DATA_DIR, else $XDG_DATA_HOME/kavelo,\n"
        "else ~/.local/share/kavelo.")));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption newInstance(
        QStringLiteral("new-instance"),
        say.own(QT_TRANSLATE_NOOP("CommandLine",
                                  "Start a program of its own, even when Kavelo already runs\n"
                                  "(otherwise the file goes to the running program).")));
    parser.addOption(newInstance);
    parser.addPositionalArgument(
        QStringLiteral("file"),
        say.own(QT_TRANSLATE_NOOP(
            "CommandLine", "Local files, folders, playlists (M3U, M3U8, PLS, XSPF), file://\n"
                           "or http(s) addresses to open; several play as one list.")),
        QLatin1String(FileSyntax)); // translated in the help's usage line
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
        r.err =
            QStringLiteral("kavelo: %1\n\n").arg(errorText(parser, say)) + helpText(parser, say);
        return r;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        r.exit = true;
        r.out = helpText(parser, say);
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
            lines << say
                         .own(QT_TRANSLATE_NOOP(
                             "CommandLine",
                             "Kavelo opens local files and http(s) addresses only, not \"%1\"."))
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
