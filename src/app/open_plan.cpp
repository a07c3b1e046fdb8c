/*
 * Sorts a mixed list of addresses, folders, playlists and files into what the player gets, what
 * the picture viewer gets, and one line of text for each thing refused. planOpen takes the items
 * in order and expands folders and playlists in place, so films and pictures each keep the order
 * given. Files found in a folder are chosen by extension alone, while a file named directly is
 * judged by its first bytes unless it has a picture extension. Nothing is opened or shown here;
 * the result is a plan for the caller.
 */
#include "app/open_plan.h"
#include <QCoreApplication>

#include "lists/foreign_playlists.h"
#include "photo/codecs/imaging.h"
#include "platform/file_names.h"
#include "records/names.h"
#include "records/safe_file.h"

#include <QDir>
#include <QMimeDatabase>
#include <sys/stat.h>

namespace opening {

namespace {

// stat follows symbolic links, so a link to a folder counts as one. A missing path gives false and
// falls through to the later branches of planOpen.
bool isFolder(const QString& path) {
    struct stat st {};
    return ::stat(platform::encodeFileName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Where one location goes: an address and anything not a picture is the player's.
void place(OpenPlan& plan, const QString& location) {
    // The address test comes first, so an http address ending in .jpg still goes to films.
    if (!lists::isAddress(location) && photo::isPictureExtension(photo::lowerExtension(location)))
        plan.pictures << location;
    else
        plan.films << location;
}

QString displayName(const QString& path) {
    return path;
}

} // namespace

// The comparison is case-sensitive and includes the dot: ".mp4" matches, "mp4" and ".MP4" do not.
bool isPlayableExtension(const QString& lowerExt) {
    static const QStringList known = {
        // Films.
        ".mp4", ".m4v", ".mkv", ".webm", ".avi", ".mov", ".qt", ".mpg", ".mpeg", ".mpe", ".m2v",
        ".ts", ".m2ts", ".mts", ".wmv", ".asf", ".flv", ".f4v", ".ogv", ".ogm", ".3gp", ".3g2",
        ".dv", ".vob", ".divx", ".rm", ".rmvb", ".y4m", ".nut", ".mxf",
        // Sounds.
        ".mp3", ".wav", ".wma", ".flac", ".ogg", ".oga", ".opus", ".m4a", ".aac", ".aif", ".aiff",
        ".wv", ".ape", ".mka", ".ac3", ".dts", ".mp2", ".spx", ".weba"};
    return known.contains(lowerExt);
}

// An empty result means no objection, which is also the answer for a file whose head cannot be
// read; planOpen then places it like any other.
QString notPlayableLine(const QString& path) {
    const auto head = records::readFileHead(path, 4096);
    if (!head) return {};
    const QMimeDatabase db;
    const QMimeType byContent = db.mimeTypeForData(*head);
    const QString ext = photo::lowerExtension(path);
    // Tested before the text check, because an image type such as SVG can also inherit from
    // text/plain and would get the wrong message.
    if (byContent.name().startsWith(u"image/") && !photo::isPictureExtension(ext))
        return QCoreApplication::translate("open_plan",
                                           "%1 is a picture in a format that Kavelo does not show")
            .arg(displayName(path));
    // Text (a document, a script, a subtitle file) is never a film, whatever its name.
    if (byContent.inherits(QStringLiteral("text/plain")) || head->isEmpty())
        return QCoreApplication::translate("open_plan", "%1 is not a film, a sound or a picture")
            .arg(displayName(path));
    return {};
}

OpenPlan planOpen(const QStringList& given) {
    OpenPlan plan;
    for (const QString& item : given) {
        if (lists::isAddress(item)) {
            plan.films << item;
        } else if (isFolder(item)) {
            plan.listed = true;
            // Counts both lists so that a folder adding nothing is noticed: with 3 entries before
            // and 3 after, it gets a line.
            const qsizetype before = plan.films.size() + plan.pictures.size();
            for (const QString& name : records::listFiles(item)) {
                const QString ext = photo::lowerExtension(name);
                if (isPlayableExtension(ext) || photo::isPictureExtension(ext))
                    place(plan, item + u'/' + name);
            }
            if (plan.films.size() + plan.pictures.size() == before)
                plan.lines << QCoreApplication::translate(
                                  "open_plan", "%1 is a folder with no films or pictures")
                                  .arg(displayName(item));
        } else if (lists::playlistKindOf(item) != lists::PlaylistKind::None &&
                   platform::isRegularFile(item)) {
            plan.listed = true;
            const lists::PlaylistRead r = lists::readPlaylistFile(item);
            if (!r.locations) {
                plan.lines << QCoreApplication::translate("open_plan",
                                                          "%1 cannot be read as a playlist: %2")
                                  .arg(displayName(item), r.error);
                continue;
            }
            if (r.locations->isEmpty())
                plan.lines << QCoreApplication::translate("open_plan",
                                                          "%1 is a playlist with no entries")
                                  .arg(displayName(item));
            // Playlists named inside a playlist are skipped, not expanded, so one that lists
            // itself cannot loop.
            for (const QString& l : *r.locations)
                if (lists::playlistKindOf(l) == lists::PlaylistKind::None) place(plan, l);
        } else if (platform::isRegularFile(item)) {
            const QString why = photo::isPictureExtension(photo::lowerExtension(item))
                                    ? QString()
                                    : notPlayableLine(item);
            if (why.isEmpty())
                place(plan, item);
            else
                plan.lines << why;
        } else {
            place(plan, item); // missing: the driver passes it over, a single file says so
        }
    }
    return plan;
}

} // namespace opening
