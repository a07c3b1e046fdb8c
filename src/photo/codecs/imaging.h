#pragma once
// The imaging layer of the photo side: the known picture extensions and their
// output types, the encoder lookup, and decoding, sizing, turning and encoding
// of pictures on Qt's image I/O. An undecodable picture raises nothing: its
// size is 0 x 0, drawing it draws nothing and saving it fails.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QFile;
class QThreadPool;

namespace photo {

// The extensions the viewer accepts, lower-case with the dot: the 15 of the
// tools' families, then ".webp", HEIF, AVIF, JPEG XL and camera RAW, which are
// shown and read but belong to no family.
const QStringList& PictureExtensions();

// Lower-cased extension of a file name with its dot (".jpg"), empty when the
// name has none.
QString lowerExtension(const QString& path);
// The extension exactly as written (letter case kept), with its dot.
QString extensionOf(const QString& path);
bool isPictureExtension(const QString& lowerExt);

// Family of an extension: short extension ("jpg") and output MIME type
// ("image/jpeg"); the MIME type is empty for EMF, WMF, ICO, ".jpa" and unknowns.
QString shortExtension(const QString& lowerExt);
QString outputMimeType(const QString& lowerExt);
// The narrower table of the turn commands; empty for an extension that is not turned.
QString rotationMimeType(const QString& lowerExt);

// The encoders available, in their fixed order.
struct ImageEncoder {
    QString mimeType;
    QByteArray format; // Qt image format name
};
const QList<ImageEncoder>& imageEncoders();
// Index of the encoder for a MIME type (compared exactly), or -1. Every match
// writes its format to *clsid and the walk goes on, so the last match wins;
// without a match *clsid stays as it was.
int FindEncoderClsid(const QString& mimeType, QByteArray* clsid);

// Lets large photos decode (Qt's default allocation limit is 128 MB) up to
// the viewer's budget, the most one picture may hold; idempotent.
void initImaging();
// Qt's allocation limit in MB for one image a reader makes: the last guard
// behind the budgets below, for a reader whose header gives no size.
constexpr int ReaderAllocationLimitMB = 1024;

// Upright pixel size from the file's header (EXIF orientation applied);
// 0 x 0 when the file cannot be decoded.
QSize pictureSize(const QString& path);

// Opens a picture for reading when it is a regular file (checked on the opened
// descriptor; a FIFO or a device cannot block the open); null otherwise.
std::unique_ptr<QFile> openPictureFile(const QString& path);

// Memory budgets of a decode: the cover and every thumbnail, and the viewer
// (its display, its turns and the wallpaper it sets).
constexpr qint64 ThumbnailBudget = qint64(256) << 20;
constexpr qint64 ViewerBudget = qint64(1) << 30;
// The photo tools: what all pictures under way at once may hold together,
// whatever the number of cores (a run shares it among its workers).
constexpr qint64 ToolBudget = qint64(1) << 30;

// What a picture's header says, read without decoding a pixel.
struct PictureHeader {
    QByteArray format;       // Qt's name of the format ("png", "gif"...); empty when unknown
    QSize size;              // upright pixel size; invalid when the header gives none
    int frames = 1;          // frames of an animation (a GIF's images); 1 for a still picture
    qint64 largestFrame = 0; // a GIF's largest frame as declared, pixels; 0 for others
};
PictureHeader readPictureHeader(const QString& path);
// The viewer's word when F or G is given on a HEIF, AVIF, JPEG XL or camera
// RAW picture: none of them is turned without loss, so none is turned (%1: the path).
inline const QString NotTurnedText =
    QStringLiteral("Pictures of this format are not turned, so that nothing of them is lost:\n%1");
bool isUnturnedFormat(const QString& lowerExt);
// The viewer's and the preview's word when a turn would not fit (%1: the path).
inline const QString TooLargeToTurnText =
    QStringLiteral("The picture is too large to be turned:\n%1");
// Bytes every frame of the picture takes decoded whole, 4 a pixel of its
// canvas, and a GIF frame declared larger than its canvas besides; 0 when
// the header gives no size.
qint64 wholeBytes(const PictureHeader& h);
// Bytes a turn holds at most: every frame whole, and turned.
qint64 turnCost(const PictureHeader& h);
// A turn of the picture stays within budget (a header without a size is left
// to the decoders' own limits).
bool turnFits(const QString& path, qint64 budget = ViewerBudget);

// Memory shared by decodes running at once (the preview's pool): a decode
// waits until its estimated bytes are free.
class DecodeBudget {
public:
    explicit DecodeBudget(qint64 bytes) : m_free(bytes), m_total(bytes) {}
    void acquire(qint64 bytes);
    void release(qint64 bytes);

private:
    std::mutex m_mutex;
    std::condition_variable m_freed;
    qint64 m_free, m_total;
};

// The one way to hold memory of a DecodeBudget: a share taken (waiting until
// it is free) and given back when the share goes, whatever way its holder ends.
class BudgetShare {
public:
    BudgetShare() = default;
    BudgetShare(DecodeBudget* budget, qint64 bytes) { take(budget, bytes); }
    ~BudgetShare() { giveBack(); }
    BudgetShare(const BudgetShare&) = delete;
    BudgetShare& operator=(const BudgetShare&) = delete;
    // Gives back what is held, then waits for bytes of budget (none: holds nothing).
    void take(DecodeBudget* budget, qint64 bytes) {
        giveBack();
        if (!budget) return;
        budget->acquire(bytes);
        m_budget = budget;
        m_bytes = bytes;
    }
    // Holds `more` bytes besides. The share is given back before the larger
    // one is waited for: two shares waited for in turn could each wait on the other.
    void grow(qint64 more) {
        if (!m_budget) return;
        m_budget->release(m_bytes);
        m_bytes += more;
        m_budget->acquire(m_bytes);
    }
    void giveBack() {
        if (m_budget) m_budget->release(m_bytes);
        m_budget = nullptr;
        m_bytes = 0;
    }

private:
    DecodeBudget* m_budget = nullptr;
    qint64 m_bytes = 0;
};

// Bytes a decode of a picture whose stored size is `stored` takes when it is
// decoded to `want`: a JPEG is scaled while it is decoded (at best by 1/8 on
// each side), every other format is decoded whole first.
qint64 decodeCost(const QByteArray& format, QSize stored, QSize want);

struct Decoded {
    QSize size;   // true upright size of the picture; 0 x 0 when undecodable
    QImage image; // the pixels, possibly decoded smaller; null when undecodable
};
struct DecodeLimits {
    qint64 maxBytes = 0;            // a decode costing more is refused; 0: no limit of our own
    DecodeBudget* shared = nullptr; // memory shared with other decodes, or none
    QByteArray format;              // decode as this format only; empty: by content
    const std::atomic<bool>* cancel = nullptr; // set: a metafile being drawn stops, undecodable
    // The colours of the result: the screen's for a picture to be shown, sRGB
    // for one that goes into a file.
    enum class Colours { Screen, Srgb } colours = Colours::Screen;
};
// Decodes by content, upright. `target` maps the true size to the size wanted;
// when that is smaller the decoder scales down while decoding; a metafile is
// drawn at the wanted size, larger too. Without a target the picture is
// decoded whole. Anything but a regular file, and a picture over
// the limits, is undecodable.
Decoded decodePicture(const QString& path, const std::function<QSize(QSize)>& target = {},
                      const DecodeLimits& limits = {});
// Target that fits the picture into a bound with its proportions kept (never enlarged).
std::function<QSize(QSize)> fitInto(QSize bound);
// The same, a smaller picture enlarged to the bound: a metafile's vectors are
// drawn at the size shown (a raster is never decoded larger).
std::function<QSize(QSize)> fitIntoEnlarging(QSize bound);

// The picture turned by 90 degrees: right is clockwise. The result is h wide
// and w high, 32-bit ARGB.
QImage turnImage(const QImage& src, bool left);
// Writes an image to path in a MIME type's format, replacing the file; quality
// 0-100 or -1 for the encoder's default. False when no encoder exists for the
// type or the file cannot be written (a read-only file stays as it was).
bool encodeImage(const QImage& image, const QString& path, const QString& mimeType,
                 int quality = -1);
// Encodes an image in a MIME type's format into memory (quality as for
// encodeImage); false when no encoder exists for the type or encoding fails.
bool encodeToBytes(const QImage& image, const QString& mimeType, int quality, QByteArray* out);
// Turns a picture file in place through the turn commands' table; false (and
// nothing written) for another extension, a picture whose turn does not fit
// the viewer's budget, an undecodable picture or a failed save.
// A JPEG is turned without re-encoding where its size allows (else re-encoded at
// quality 95), its markers kept; a GIF turns every frame and keeps its timing.
bool turnPictureFile(const QString& path, bool left);

// How a job decodes: decodePicture, or another road with the same contract
// (the thumbnail cache's).
using Decoder = std::function<Decoded(
    const QString& path, const std::function<QSize(QSize)>& target, const DecodeLimits& limits)>;

// A decode running on a thread pool. The result is taken on the GUI thread;
// a job nobody waits for any more just finishes and is dropped.
class DecodeJob {
public:
    static std::shared_ptr<DecodeJob> start(QThreadPool* pool, const QString& path,
                                            std::function<QSize(QSize)> target,
                                            DecodeLimits limits = {}, Decoder decoder = {});
    bool done() const;
    // Blocks until the decode has finished.
    Decoded wait();
    // Waits at most ms milliseconds; true when the decode has finished.
    bool waitFor(int ms);
    // Calls f once, on the worker as the decode finishes, or here at once when
    // it has; f must only post (a WaitFor's finisher, a queued call).
    void whenDone(std::function<void()> f);
    void cancel(); // a job not yet started skips its decode; a metafile stops drawing
    const QString& path() const { return m_path; }

private:
    void run();
    QString m_path;
    std::function<QSize(QSize)> m_target;
    DecodeLimits m_limits;
    Decoder m_decoder;
    mutable std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::atomic<bool> m_cancelled{false};
    Decoded m_result;
    std::vector<std::function<void()>> m_whenDone;
};

} // namespace photo
