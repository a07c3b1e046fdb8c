/*
 * Turns picture files into images of a wanted size, and writes images or quarter-turned pictures
 * back to disk. Reading goes through openPictureFile, which hands over only regular files;
 * metafiles are tried first in the decode path, then QImageReader. Headers are weighed in bytes
 * before pixels are made, so decodes can be refused or made to wait on a shared DecodeBudget.
 * Writing encodes to memory first and replaces the file only once the bytes are complete.
 * DecodeJob runs a decode on a thread pool, with m_mutex guarding its result, finished flag and
 * callbacks.
 */
#include "photo/codecs/imaging.h"

#include "photo/codecs/colour_profile.h"
#include "photo/codecs/gif_layout.h"
#include "photo/codecs/gif_writer.h"
#include "photo/codecs/jpeg_fast.h"
#include "photo/codecs/metafile/metafile.h"
#include "photo/codecs/picture_formats.h"
#include "platform/file_names.h"
#include "records/safe_file.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QThreadPool>
#include <QTransform>

#include <algorithm>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

// HEIF, AVIF, JPEG XL and camera RAW join Qt's image I/O (picture_formats.cpp).
Q_IMPORT_PLUGIN(KaveloPictureFormats)

namespace photo {

const QStringList& PictureExtensions() {
    static const QStringList list{".jpg",  ".bmp",  ".ico",  ".emf",  ".wmf",  ".tif",  ".png",
                                  ".gif",  ".jpe",  ".jpa",  ".dib",  ".rle",  ".jpeg", ".tiff",
                                  ".jfif", ".webp", ".heic", ".heif", ".avif", ".jxl",  ".dng",
                                  ".cr2",  ".cr3",  ".nef",  ".arw",  ".raf",  ".orf",  ".rw2"};
    return list;
}

// Keeps the dot and the case: "a/Photo.JPG" gives ".JPG". Only the last dot counts, so "x.tar.gz"
// gives ".gz", and a name without a dot gives an empty string.
QString extensionOf(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

QString lowerExtension(const QString& path) {
    return extensionOf(path).toLower();
}

// The match is exact, so the argument must be lower case and carry its dot, as lowerExtension
// returns it.
bool isPictureExtension(const QString& lowerExt) {
    return PictureExtensions().contains(lowerExt);
}

// Folds the spellings of a format into one name without a dot, as ".jfif" into "jpg". Expects
// lower case; a readable format outside these lists, such as ".webp", gives an empty string.
QString shortExtension(const QString& e) {
    if (e == ".bmp" || e == ".dib" || e == ".rle") return "bmp";
    if (e == ".jpg" || e == ".jpeg" || e == ".jpe" || e == ".jfif") return "jpg";
    if (e == ".gif" || e == ".png" || e == ".emf" || e == ".wmf" || e == ".ico") return e.mid(1);
    if (e == ".tif" || e == ".tiff") return "tif";
    return {};
}

// Builds on shortExtension, so aliases share a type. ".ico", ".emf" and ".wmf" have a short name
// but no output type, and come back empty.
QString outputMimeType(const QString& e) {
    const QString s = shortExtension(e);
    if (s == "bmp") return "image/bmp";
    if (s == "jpg") return "image/jpeg";
    if (s == "gif") return "image/gif";
    if (s == "tif") return "image/tiff";
    if (s == "png") return "image/png";
    return {};
}

// Narrower than outputMimeType: ".jfif" or ".tiff" gives nothing here, and turnPictureFile refuses
// a file whose type is empty.
QString rotationMimeType(const QString& e) {
    if (e == ".jpg" || e == ".jpeg") return "image/jpeg";
    if (e == ".bmp") return "image/bmp";
    if (e == ".png") return "image/png";
    if (e == ".tif") return "image/tiff";
    if (e == ".gif") return "image/gif";
    return {};
}

bool isUnturnedFormat(const QString& e) {
    return e == ".heic" || e == ".heif" || e == ".avif" || e == ".jxl" ||
           formats::isRawExtension(e);
}

const QList<ImageEncoder>& imageEncoders() {
    // JPEG and GIF have encoders of their own (libjpeg-turbo, giflib); the
    // others are listed when Qt can write them.
    static const QList<ImageEncoder> list = [] {
        const QList<ImageEncoder> wanted{{"image/bmp", "bmp"},
                                         {"image/jpeg", "jpeg"},
                                         {"image/gif", "gif"},
                                         {"image/tiff", "tiff"},
                                         {"image/png", "png"}};
        // Qt's list depends on the image plugins present at run time, so TIFF, for one, may be
        // missing. The list is built on the first call and kept.
        const QList<QByteArray> writable = QImageWriter::supportedImageFormats();
        QList<ImageEncoder> have;
        for (const ImageEncoder& e : wanted)
            if (e.format == "jpeg" || e.format == "gif" || writable.contains(e.format)) have << e;
        return have;
    }();
    return list;
}

// Returns the position in imageEncoders(), or -1 when the type cannot be written. The format name
// goes to clsid only on a match; clsid may be null when just the position is wanted.
int FindEncoderClsid(const QString& mimeType, QByteArray* clsid) {
    const QList<ImageEncoder>& list = imageEncoders();
    int found = -1;
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].mimeType == mimeType) {
            if (clsid) *clsid = list[i].format;
            found = i;
        }
    }
    return found;
}

void initImaging() {
    // Qt holds this limit for the whole process, not per reader, so it has to be set before the
    // first decode that needs it.
    QImageReader::setAllocationLimit(ReaderAllocationLimitMB);
}

std::unique_ptr<QFile> openPictureFile(const QString& path) {
    if (path.isEmpty()) return nullptr;
    // O_NONBLOCK: opening a FIFO without a writer would wait for one forever.
    const int fd = platform::openForReading(path, O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return nullptr;
    struct stat st {};
    // The check is made on the open descriptor, not on the path, so the file examined is the very
    // one read later. Directories, FIFOs and devices are turned away here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    // The flag was needed only for the open; it is cleared so that later reads behave as ordinary
    // blocking ones.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    auto f = std::make_unique<QFile>();
    // After a successful open the QFile owns the descriptor and closes it when destroyed.
    if (!f->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    return f;
}

void DecodeBudget::acquire(qint64 bytes) {
    std::unique_lock lock(m_mutex);
    bytes = std::min(bytes, m_total); // a decode larger than the whole budget waits for all
    // Sleeps until enough bytes are free. Without the clamp above, a request larger than m_total
    // could never be met and its thread would wait forever.
    m_freed.wait(lock, [&] { return m_free >= bytes; });
    m_free -= bytes;
}

void DecodeBudget::release(qint64 bytes) {
    {
        std::lock_guard lock(m_mutex);
        // Clamps the amount exactly as acquire does, so callers pass the same figure to both. With
        // a total of 100, a decode of 250 takes 100 and gives 100 back.
        m_free = std::min(m_total, m_free + std::min(bytes, m_total));
    }
    // Waiters ask for different amounts, so all are woken: waking just one might pick a large
    // request that still does not fit while a smaller one could go on.
    m_freed.notify_all();
}

qint64 decodeCost(const QByteArray& format, QSize stored, QSize want) {
    // Saturated far above any budget: a header may declare 2^31 x 2^31 pixels.
    auto area = [](QSize s) {
        // The cap also leaves room for the sums below: the largest, five areas of 2^56 at 4 bytes,
        // is under 2^61 and fits a qint64.
        return std::min(qint64(std::max(0, s.width())) * std::max(0, s.height()), qint64(1) << 56);
    };
    constexpr qint64 PixelBytes = 4;
    // No usable wanted size, or the stored one, means a plain decode with a single buffer and no
    // scaling.
    if (!want.isValid() || want.isEmpty() || want == stored) return area(stored) * PixelBytes;
    if (format == "jpeg") {
        // The decoder picks the largest reduction (1/2, 1/4, 1/8) that still
        // covers the wanted size, then scales that down to it.
        int denom = 1;
        // For 4000x3000 wanted at 900x700, 1/2 gives 2000x1500 and 1/4 gives 1000x750, both large
        // enough, but 1/8 gives 500x375 and is not, so denom stays 4.
        while (denom < 8 && stored.width() / (denom * 2) >= want.width() &&
               stored.height() / (denom * 2) >= want.height())
            denom *= 2;
        // Rounded up, so a partial block at the edge counts as a pixel. The example above costs
        // (1000x750 + 900x700) x 4 = 5,520,000 bytes, against 48,000,000 for the whole picture.
        const QSize reduced((stored.width() + denom - 1) / denom,
                            (stored.height() + denom - 1) / denom);
        return (area(reduced) + area(want)) * PixelBytes;
    }
    // The libraries hold their own planes beside the pixels handed over:
    // HEIF and AVIF their YUV planes and RGBA, JPEG XL its frame, libraw its
    // four 16-bit channels beside the raw data.
    if (format == formats::Heif || format == formats::Avif || format == formats::Jxl)
        return (area(stored) * 3 + area(want)) * PixelBytes;
    if (format == formats::Raw) return (area(stored) * 4 + area(want)) * PixelBytes;
    // Other formats are decoded whole and then scaled, so both buffers exist at once.
    return (area(stored) + area(want)) * PixelBytes;
}

namespace {
bool turnsSideways(const QImageReader& r) {
    // Qt composes its 270 degree turn from the 90 and 180 bits, so this one flag covers both
    // sideways turns, mirrored or not.
    return r.transformation().testFlag(QImageIOHandler::TransformationRotate90);
}

// A camera RAW is named by its extension: most are TIFF inside, which Qt's
// TIFF reader would take for a small preview.
QByteArray formatOf(const QString& path, const QByteArray& asked) {
    if (!asked.isEmpty()) return asked;
    return formats::isRawExtension(lowerExtension(path)) ? QByteArray(formats::Raw) : QByteArray();
}

void openReader(QImageReader& r, QFile* file, const QByteArray& format = {}) {
    r.setDevice(file);
    if (!format.isEmpty()) r.setFormat(format);
    // When set, Qt ignores any format named earlier and goes by the content alone. That is what
    // lets a second call without a format undo a first one that named RAW, since setFormat is not
    // called again.
    r.setDecideFormatFromContent(format.isEmpty());
    r.setAutoTransform(true);
}
} // namespace

namespace {
// The layout of a GIF file, its position left at the start; nullopt for
// anything else.
std::optional<GifLayout> gifLayoutOf(QFile& file) {
    if (!file.peek(4).startsWith("GIF8")) return std::nullopt;
    std::optional<GifLayout> g = readGifLayout(file);
    // Reading the layout moves the position, and the image reader that gets this file next must
    // start at the first byte.
    file.seek(0);
    return g;
}
} // namespace

// Gives the size as shown, after any turn the file asks for, without decoding pixels. A file that
// cannot be opened gives a default header, and an unreadable size leaves h.size as it was.
PictureHeader readPictureHeader(const QString& path) {
    PictureHeader h;
    std::unique_ptr<QFile> file = openPictureFile(path);
    if (!file) return h;
    // Done before the reader is attached, because both move the position of the same file.
    const std::optional<GifLayout> gif = gifLayoutOf(*file);
    QImageReader r;
    openReader(r, file.get(), formatOf(path, {}));
    if (!r.canRead() && file->seek(0)) openReader(r, file.get()); // a RAW name, other content
    h.format = r.format();
    const QSize s = r.size();
    if (s.isValid() && !s.isEmpty()) h.size = turnsSideways(r) ? s.transposed() : s;
    if (h.format == "gif" && gif) {
        // Qt gives the first frame's size, but decodes every frame onto the
        // logical screen: that is the picture's size.
        if (!gifCanvas(*gif).isEmpty()) h.size = gifCanvas(*gif);
        h.frames = std::max(1, gif->frames);
        h.largestFrame = gif->largestFrame;
    }
    return h;
}

// Bytes for all frames at 4 per pixel, or 0 without a size. A 100x50 canvas with 10 frames gives
// 200,000; a largest frame of 6000 pixels exceeds the canvas's 5000 and adds 24,000.
qint64 wholeBytes(const PictureHeader& h) {
    if (!h.size.isValid() || h.size.isEmpty()) return 0;
    const qint64 area = qint64(h.size.width()) * h.size.height();
    // A frame declared larger than its canvas is worked through at its own size.
    const qint64 frames = std::max(1, h.frames);
    // Compared with the limit divided by the frame count, so a long animation is capped at 2^60
    // before the multiplication by frames could overflow.
    const qint64 all = area * 4 > (qint64(1) << 60) / frames ? qint64(1) << 60 : area * 4 * frames;
    return all + (h.largestFrame > area ? 4 * h.largestFrame : 0);
}

// Twice the decoded size, as a turn holds the source and the turned copy together.
qint64 turnCost(const PictureHeader& h) {
    return 2 * wholeBytes(h);
}

bool turnFits(const QString& path, qint64 budget) {
    return turnCost(readPictureHeader(path)) <= budget;
}

QSize pictureSize(const QString& path) {
    std::unique_ptr<QFile> file = openPictureFile(path);
    if (!file) return QSize(0, 0);
    // Metafiles are offered the file first; the reader below is used only when nothing comes back.
    if (const auto m = metafile::decodeDevice(*file, {}, true)) return m->size;
    QImageReader r;
    openReader(r, file.get(), formatOf(path, {}));
    if (!r.canRead() && file->seek(0)) openReader(r, file.get());
    QSize s = r.size();
    if (!s.isValid() || s.isEmpty()) {
        // Some formats give no size before decoding.
        if (!r.canRead()) return QSize(0, 0);
        // The last resort costs a full decode. The image already has its turn applied through
        // setAutoTransform, so its size is not transposed again.
        QImage img = r.read();
        return img.isNull() ? QSize(0, 0) : img.size();
    }
    return turnsSideways(r) ? s.transposed() : s;
}

// Finds the upright size, asks target what is wanted, weighs the cost, decodes, fits the result
// and converts its colours. The result's size stays that of the whole picture even when the image
// is smaller; every failure gives a size of 0x0 and a null image.
Decoded decodePicture(const QString& path, const std::function<QSize(QSize)>& target,
                      const DecodeLimits& limits) {
    std::unique_ptr<QFile> file = openPictureFile(path);
    if (!file) return {QSize(0, 0), {}};
    if (auto m = metafile::decodeDevice(*file, target, false, limits.cancel)) return *m;
    const std::optional<GifLayout> gif = gifLayoutOf(*file);
    QImageReader r;
    const QByteArray format = formatOf(path, limits.format);
    openReader(r, file.get(), format);
    // Retries by content only when the format was guessed from the extension; a format the caller
    // named in limits is kept.
    if (limits.format.isEmpty() && !format.isEmpty() && !r.canRead() && file->seek(0))
        openReader(r, file.get());
    Decoded d;
    QSize stored = r.size();
    const bool isGif = gif && r.format() == "gif";
    if (isGif && !gifCanvas(*gif).isEmpty()) stored = gifCanvas(*gif); // what Qt decodes to
    const bool sideways = turnsSideways(r);
    BudgetShare share;
    if (stored.isValid() && !stored.isEmpty()) {
        const QSize upright = sideways ? stored.transposed() : stored;
        QSize want = upright;
        if (target) {
            const QSize t = target(upright);
            // Only a reduction is accepted. A target that enlarges, or is empty, leaves the
            // picture at its own size.
            if (t.isValid() && !t.isEmpty() && t.width() <= upright.width() &&
                t.height() <= upright.height() && t != upright) {
                want = t;
                // The reader scales before it turns, so the size is given in stored orientation: a
                // picture stored 4000x3000 and shown 3000x4000, wanted at 750x1000, asks for
                // 1000x750.
                r.setScaledSize(sideways ? want.transposed() : want);
            }
        }
        // A HEIF wanted no larger than its embedded thumbnail decodes that.
        QSize weighed = stored;
        if (want != upright && r.format() == formats::Heif) {
            const QStringList t = r.text(QLatin1String(formats::ThumbnailSizeKey)).split(u'x');
            const QSize thumb = t.size() == 2 ? QSize(t[0].toInt(), t[1].toInt()) : QSize();
            // Must agree with the test in HeifHandler::read, or the wrong decode is weighed. An
            // 8000x6000 picture with a 512x384 thumbnail, wanted at 256x192, costs about 2.6 MB
            // instead of some 576 MB. Without a thumbnail the size is invalid and the test fails.
            if (thumb.width() >= want.width() && thumb.height() >= want.height()) weighed = thumb;
        }
        qint64 cost = decodeCost(r.format(), weighed, sideways ? want.transposed() : want);
        // A GIF's cost comes from its layout rather than one frame's size; passing want twice adds
        // just the scaled result.
        if (isGif) cost = gifDecodeBytes(*gif) + decodeCost("gif", want, want);
        // A maxBytes of 0 or less sets no limit. The refusal comes before the shared budget is
        // touched, so an oversized picture does not wait for a share first.
        if (limits.maxBytes > 0 && cost > limits.maxBytes) return {QSize(0, 0), {}};
        share.take(limits.shared, cost);
        d.size = upright;
    }
    d.image = r.read();
    if (d.image.isNull()) return {QSize(0, 0), {}};
    // A reader may make another size than its header gave (a GIF's frame on a
    // screen of no size): the picture is held to the size asked for all the same.
    if (target && d.size.isValid() && !d.size.isEmpty()) {
        // Asks target a second time with the same size, so it should answer alike for equal input.
        // Only an image larger than the answer is scaled, never a smaller one enlarged.
        const QSize want = target(d.size);
        if (want.isValid() && !want.isEmpty() && d.image.size() != want &&
            (d.image.width() > want.width() || d.image.height() > want.height()))
            d.image = d.image.scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // The header gave no size, so target can be consulted only now, with the size of the decoded
    // image.
    if (!d.size.isValid() || d.size.isEmpty()) {
        d.size = d.image.size();
        if (target) {
            QSize want = target(d.size);
            if (want.isValid() && !want.isEmpty() && want != d.size &&
                want.width() <= d.size.width() && want.height() <= d.size.height())
                d.image = d.image.scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    }
    // Converted once decoded to the size shown, so the cost follows the window.
    d.image = limits.colours == DecodeLimits::Colours::Srgb ? colour::toSrgb(std::move(d.image))
                                                            : colour::toScreen(std::move(d.image));
    return d;
}

// Returns a target for decodePicture that only shrinks: 4000x3000 into 800x800 gives 800x600, and
// 300x200 stays as it is.
std::function<QSize(QSize)> fitInto(QSize bound) {
    return [bound](QSize s) {
        if (s.width() <= bound.width() && s.height() <= bound.height()) return s;
        // A very thin picture would round to nothing: 10000x5 into 100x100 scales to 100x0, which
        // is raised to 100x1.
        return s.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    };
}

// Like fitInto, but a small picture grows to the bound too: 300x200 into 900x900 gives 900x600.
// decodePicture does not enlarge, so there such an answer leaves the picture at its own size.
std::function<QSize(QSize)> fitIntoEnlarging(QSize bound) {
    return [bound](QSize s) {
        if (s.isEmpty() || bound.isEmpty()) return s;
        return s.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    };
}

QImage turnImage(const QImage& src, bool left) {
    if (src.isNull()) return {};
    return src.transformed(QTransform().rotate(left ? -90 : 90))
        .convertToFormat(QImage::Format_ARGB32);
}

bool encodeToBytes(const QImage& image, const QString& mimeType, int quality, QByteArray* out) {
    QByteArray format;
    if (image.isNull() || FindEncoderClsid(mimeType, &format) < 0) return false;
    if (format == "jpeg") return jpeg::encode(image, quality, out);
    // A single frame with no delay and no loop extension makes a still GIF.
    if (format == "gif") return writeGif({{image, 0}}, GifPlaysOnce, out);
    QBuffer buf(out);
    if (!buf.open(QIODevice::WriteOnly)) return false;
    QImageWriter w(&buf, format);
    // A negative quality leaves the choice to Qt's writer for the format.
    if (quality >= 0) w.setQuality(quality);
    return w.write(image);
}

namespace {
// Written beside and renamed over, so a failed write leaves the old file whole;
// a read-only file stays, whoever runs the program.
bool replacePictureFile(const QString& path, const QByteArray& bytes) {
    struct stat st;
    const bool exists = ::stat(platform::encodeFileName(path).constData(), &st) == 0;
    // For root, access() reports a file as writable whatever its mode, so the owner's write bit is
    // tested by itself.
    if (exists && ((st.st_mode & S_IWUSR) == 0 ||
                   ::access(platform::encodeFileName(path).constData(), W_OK) != 0))
        return false;
    records::NewFile f(path);
    if (!f.isOpen()) return false;
    f.write(bytes);
    // Set before the commit, so the replacement takes the old file's place with its permissions
    // already on it.
    if (exists) f.setMode(st.st_mode & 07777);
    return f.commit(records::Durability::Flushed).ok();
}

bool turnJpegFile(const QString& path, bool left) {
    std::unique_ptr<QFile> in = openPictureFile(path);
    if (!in) return false;
    const QByteArray src = in->readAll();
    in.reset();
    QByteArray out;
    // The lossless turn is tried first because it keeps the picture's quality; re-encoding is the
    // fallback when it declines.
    if (!jpeg::turnLossless(src, left, &out) && !jpeg::turnReencoded(src, left, &out)) return false;
    return replacePictureFile(path, out);
}

// Turns every frame the same way, which keeps them all of one size as writeGif requires, and
// carries over the delays and loop count.
bool turnGifFile(const QString& path, bool left) {
    QList<GifFrame> frames;
    int loops = GifPlaysOnce;
    if (!readGifFrames(path, &frames, &loops)) return false;
    for (GifFrame& f : frames)
        f.image = turnImage(f.image, left);
    QByteArray out;
    return writeGif(frames, loops, &out) && replacePictureFile(path, out);
}
} // namespace

bool encodeImage(const QImage& image, const QString& path, const QString& mimeType, int quality) {
    QByteArray bytes;
    return encodeToBytes(image, mimeType, quality, &bytes) && replacePictureFile(path, bytes);
}

namespace {
QByteArray fixedHead(const QString& path) {
    std::unique_ptr<QFile> f = openPictureFile(path);
    return f ? f->read(8) : QByteArray();
}
} // namespace

// JPEG and GIF have their own paths, which keep lossless data and animation; the rest are decoded,
// turned and encoded again. The first bytes must confirm the extension: a PNG named ".jpg" takes
// the general path and is written as JPEG. Fails without touching the file when the type is not
// turnable or the cost exceeds the budget.
bool turnPictureFile(const QString& path, bool left) {
    const QString mime = rotationMimeType(lowerExtension(path));
    if (mime.isEmpty() || !turnFits(path)) return false;
    if (mime == "image/jpeg" && jpeg::looksLikeJpeg(fixedHead(path)))
        return turnJpegFile(path, left);
    if (mime == "image/gif" && fixedHead(path).startsWith("GIF8")) return turnGifFile(path, left);
    Decoded src = decodePicture(path);
    if (src.image.isNull()) return false;
    return encodeImage(turnImage(src.image, left), path, mime);
}

std::shared_ptr<DecodeJob> DecodeJob::start(QThreadPool* pool, const QString& path,
                                            std::function<QSize(QSize)> target, DecodeLimits limits,
                                            Decoder decoder) {
    // Drawings still running when the program quits stop at once: the pool
    // waits for its jobs before the process can end.
    static std::once_flag quitHooked;
    // Without an application object the once_flag is not used up, so a later call can still make
    // the connection.
    if (QCoreApplication* app = QCoreApplication::instance())
        std::call_once(quitHooked, [app] {
            QObject::connect(app, &QCoreApplication::aboutToQuit,
                             [] { metafile::stopAllDrawing(); });
        });
    auto job = std::make_shared<DecodeJob>();
    job->m_path = path;
    job->m_target = std::move(target);
    job->m_limits = std::move(limits);
    job->m_decoder = std::move(decoder);
    // The members are set before this, so the worker reads them without a lock. The lambda holds a
    // shared_ptr, keeping the job alive until run() ends even if the caller drops its own.
    pool->start([job] { job->run(); });
    return job;
}

void DecodeJob::run() {
    Decoded d;
    // A job cancelled before it starts skips the decode but still finishes below with an empty
    // result, so waiters and callbacks are not left hanging.
    if (!m_cancelled.load()) {
        DecodeLimits limits = m_limits;
        // Points at the job's own flag, so a cancel() during the decode is seen by code that polls
        // it.
        limits.cancel = &m_cancelled;
        d = m_decoder ? m_decoder(m_path, m_target, limits)
                      : decodePicture(m_path, m_target, limits);
    }
    std::vector<std::function<void()>> notify;
    {
        std::lock_guard lock(m_mutex);
        m_result = std::move(d);
        m_finished = true;
        m_done.notify_all();
        // Taken out under the lock but called after it is released, so a callback may call done()
        // or wait() on this job without locking m_mutex twice.
        notify.swap(m_whenDone);
    }
    for (const auto& f : notify)
        f();
}

// Runs f once: on the worker when the job ends, or right here on the caller's thread if it already
// has. Testing and queueing under one lock means run() cannot finish in between and miss f.
void DecodeJob::whenDone(std::function<void()> f) {
    {
        std::lock_guard lock(m_mutex);
        if (!m_finished) {
            m_whenDone.push_back(std::move(f));
            return;
        }
    }
    f();
}

bool DecodeJob::done() const {
    std::lock_guard lock(m_mutex);
    return m_finished;
}

Decoded DecodeJob::wait() {
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [this] { return m_finished; });
    // Returns a copy and leaves m_result in place, so several callers can each wait and get the
    // result.
    return m_result;
}

// Returns false when the time runs out first; the job is not cancelled and goes on.
bool DecodeJob::waitFor(int ms) {
    std::unique_lock lock(m_mutex);
    return m_done.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_finished; });
}

// Only raises the flag and does not wait. decodePicture passes it to the metafile drawing alone,
// so a QImageReader decode already under way runs to its end.
void DecodeJob::cancel() {
    m_cancelled = true;
}

} // namespace photo
