#pragma once
// The desktop's shared thumbnail cache (the freedesktop Thumbnail Managing
// Standard): a thumbnail is a PNG named by the MD5 of its picture's file URI,
// kept in $XDG_CACHE_HOME/thumbnails/{normal,large,x-large,xx-large}, and
// carries the picture's URI and modification time (Thumb::URI, Thumb::MTime)
// so that a changed picture is noticed. Other programs' thumbnails are used and
// ours are used by them. Everything here runs on the decode workers; a cache
// that cannot be read or written only costs a decode.

#include "photo/codecs/imaging.h"

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QSize>
#include <QString>
#include <optional>

namespace photo::thumbs {

// The standard's sizes: the folder and the longest edge of its thumbnails.
struct SizeClass {
    const char* folder;
    int edge;
};
inline constexpr SizeClass Sizes[] = {
    {"normal", 128}, {"large", 256}, {"x-large", 512}, {"xx-large", 1024}};
inline constexpr int SizeCount = 4;

// The smallest size whose edge covers `devicePixels`; the largest when none does.
int sizeFor(int devicePixels);

// $XDG_CACHE_HOME/thumbnails (an absolute, non-blank XDG_CACHE_HOME only), else
// $HOME/.cache/thumbnails; empty when neither is known.
QString cacheRoot();

// The canonical file URI of an absolute path ("file:///..."), of the name's
// bytes (a name that is not UTF-8 too: two names never share a thumbnail),
// percent-encoded as GLib encodes a file name (so the MD5 is the one other
// programs compute): every byte but letters, digits and !$&'()*+,-./:=@_~ is
// escaped, in upper-case hex.
QByteArray fileUri(const QString& absolutePath);
// The relative URI of a file in a shared repository beside it: "./name".
QByteArray sharedUri(const QString& fileName);
// The thumbnail's file name for a URI: the MD5 of the URI in hex, ".png".
QString thumbnailName(const QByteArray& uri);

// What a thumbnail says about its picture (its PNG text keys).
struct Meta {
    QByteArray uri;              // Thumb::URI
    std::optional<qint64> mtime; // Thumb::MTime, seconds
    std::optional<qint64> size;  // Thumb::Size, bytes
    QSize imageSize;             // Thumb::Image::Width / Height; invalid when absent
    QByteArray mimeType;         // Thumb::Mimetype
    QByteArray software;         // Software
};
Meta metaFromText(const QMap<QString, QString>& keys);
QMap<QString, QString> textFromMeta(const Meta& m);

// The picture as the cache sees it.
struct Original {
    QByteArray uri; // absolute file URI, or "./name" for a shared repository
    qint64 mtime = 0;
    qint64 size = 0;
};
// A thumbnail is current when its URI and modification time are the picture's
// and its size, when it has one, too. A shared repository's thumbnail may leave
// out the modification time and the URI; a personal one may not.
bool isCurrent(const Meta& m, const Original& o, bool shared = false);

// How the cache treats a picture.
enum class Use {
    Cache,   // read and write thumbnails
    Direct,  // a file inside a thumbnail folder: used as it is, no thumbnail of it
    Private, // a picture of the program's own data folder: nothing leaves it for the cache
};
Use useFor(const QString& absolutePath, const QString& root, const QString& privateFolder);

// The text keys of a PNG (its tEXt, zTXt and iTXt chunks); none when the bytes
// are no PNG. (Qt's reader splits keys at ':', so it cannot give "Thumb::URI".)
QMap<QString, QString> pngText(const QByteArray& png);
// A PNG of 8-bit RGBA (the standard's format) with the text keys as tEXt chunks
// before the pixels, compressed fast.
QByteArray encodePng(const QImage& image, const QMap<QString, QString>& text);
// Writes bytes as `path` through a temporary file in the same folder (mode 0600)
// renamed over it; missing folders are made with mode 0700. False, and nothing
// left behind, when it fails (a read-only or full disk).
bool writeFile(const QString& path, const QByteArray& bytes);

// A thumbnail file's bytes as a picture, when they are a PNG current for
// the picture (its size from the thumbnail's keys, else from `picture`'s
// header, else the thumbnail's own). A PNG over the limits' pixel budget (the
// thumbnails' budget when they give none) is refused unread, and its text
// keys are read bounded.
std::optional<Decoded> loadThumbnail(const QByteArray& png, const Original& o, bool shared,
                                     const QString& picture, const DecodeLimits& limits = {});

// The failure folder of this program: fail/kavelo-<version>.
QString failFolder();

// A thumbnail for a picture, at least `edge` device pixels wide or high where
// the picture is that large: a current cached one when there is one (the
// personal cache in the size that covers `edge` or a larger one, then a shared
// repository beside the picture), else one made from the picture and written
// to the cache (a failure recorded, so it is not tried again while the picture
// stays as it is). `fresh` skips the lookup (the picture was just changed).
// The size returned is the picture's own upright size.
Decoded thumbnail(const QString& path, int edge, const DecodeLimits& limits = {},
                  bool fresh = false);

} // namespace photo::thumbs
