#include "photo/tools/picture_jobs.h"
#include "platform/file_names.h"
#include <QCoreApplication>

#include "photo/codecs/gif_writer.h"
#include "photo/codecs/imaging.h"
#include "photo/codecs/jpeg_fast.h"
#include "photo/codecs/jpeg_optimize.h"
#include "photo/codecs/jpeg_stream.h"
#include "photo/codecs/metafile/metafile.h"
#include "platform/wait_for.h"
#include "records/safe_file.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QThreadPool>

#include <cerrno>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <malloc.h>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace photo {

namespace {

static QString UndecodableText() {
    return QCoreApplication::translate("picture_jobs", "the picture cannot be decoded");
}
static QString CutShortText() {
    return QCoreApplication::translate("picture_jobs",
                                       "the picture file ends before the picture does");
}
static QString UnencodableText() {
    return QCoreApplication::translate("picture_jobs", "the picture cannot be encoded");
}

// The memory the tools' pictures under way hold together: a worker waits
// for its share, so the total stays within ToolBudget on any number of cores.
DecodeBudget& toolMemory() {
    static DecodeBudget budget(ToolBudget);
    return budget;
}

// A picture's share of the tools' memory, held while its work runs: the file
// read whole, every frame decoded whole, and as much again twice for what is
// made of it (the turned, scaled or converted picture and the encoder's buffers).
class ToolShare {
public:
    static qint64 wholeCost(qint64 fileSize, const PictureHeader& h,
                            const std::function<QSize(QSize)>& resize) {
        qint64 cost = fileSize + 3 * wholeBytes(h);
        if (resize && h.size.isValid() && !h.size.isEmpty()) {
            const QSize to = resize(h.size);
            if (to.isValid() && !to.isEmpty()) cost += 2 * wholeBytes({h.format, to, h.frames});
        }
        return cost;
    }
    // False, with the reason in *error and nothing held, for a picture that
    // alone is over the budget. resize maps the picture's size to a new one
    // that its frames are scaled to (which may be larger).
    bool take(const QString& source, QString* error,
              const std::function<QSize(QSize)>& resize = {}) {
        const qint64 cost = wholeCost(std::max<qint64>(0, platform::fileSize(source)),
                                      readPictureHeader(source), resize);
        if (cost > ToolBudget) {
            *error = QCoreApplication::translate(
                         "picture_jobs", "the picture is too large: it would take %1 MiB of memory")
                         .arg(cost >> 20);
            return false;
        }
        takeBytes(cost);
        return true;
    }
    // A share known in advance (a JPEG streamed in bands), within the budget.
    void takeBytes(qint64 cost) { m_share.take(&toolMemory(), cost); }

private:
    BudgetShare m_share;
};

bool readSource(const QString& source, QByteArray* bytes, QString* error) {
    std::unique_ptr<QFile> f = openPictureFile(source);
    if (!f) {
        *error = QCoreApplication::translate("picture_jobs", "the picture cannot be read");
        return false;
    }
    *bytes = f->readAll();
    if (f->error() != QFile::NoError) {
        *error = f->errorString();
        return false;
    }
    return true;
}

// What the tools write is in sRGB, whatever the screen it is made on.
DecodeLimits forFiles() {
    DecodeLimits l;
    l.colours = DecodeLimits::Colours::Srgb;
    return l;
}

// The picture upright and whole, in sRGB (its output keeps no markers);
// null (with *error set) when it cannot be decoded. A JPEG cut short is not
// handed to another decoder, which would make up its missing part.
QImage decodeWhole(const QString& source, const QByteArray& bytes, QString* error) {
    if (jpeg::looksLikeJpeg(bytes)) {
        bool cutShort = false;
        QImage img = jpeg::decode(bytes, {}, nullptr, &cutShort);
        if (cutShort) {
            *error = CutShortText();
            return {};
        }
        if (!img.isNull()) return jpeg::inSrgb(std::move(img), bytes);
    }
    QImage img = decodePicture(source, {}, forFiles()).image;
    if (img.isNull()) *error = UndecodableText();
    return img;
}

// An animated GIF written as GIF keeps every frame, its timing and its loop;
// nullopt when the source is not an animated GIF.
std::optional<JobOutcome> animatedGif(const QString& source, const QByteArray& bytes,
                                      const std::function<QSize(QSize)>& target, QByteArray* out,
                                      QString* error) {
    if (!bytes.startsWith("GIF8")) return std::nullopt;
    QList<GifFrame> frames;
    int loops = GifPlaysOnce;
    const bool read = readGifFrames(source, &frames, &loops);
    if (read && frames.size() < 2) return std::nullopt;
    if (!read) {
        *error = UndecodableText();
        return JobOutcome::Failed;
    }
    if (target) {
        const QSize want = target(frames.first().image.size());
        if (!want.isValid() || want.isEmpty()) return JobOutcome::Skipped;
        for (GifFrame& f : frames)
            f.image = f.image.scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const bool ok = writeGif(frames, loops, out);
    if (!ok) *error = QCoreApplication::translate("picture_jobs", "the picture cannot be encoded");
    return ok ? JobOutcome::Written : JobOutcome::Failed;
}

JobOutcome encoded(bool ok, QString* error) {
    if (!ok) *error = UnencodableText();
    return ok ? JobOutcome::Written : JobOutcome::Failed;
}

// A JPEG re-encoded in bands, holding only its streaming share of the
// budget; nullopt when the whole road has to do it. A picture the whole road
// refuses as too large is left to it, so it is refused the same way.
template <typename Cost, typename Run>
std::optional<JobOutcome> streamed(const jpeg::StreamedFile& file,
                                   const std::function<QSize(QSize)>& resize, Cost cost, Run run,
                                   QByteArray* out, QString* error) {
    const PictureHeader header{"jpeg", file.uprightSize(), 1};
    if (ToolShare::wholeCost(file.fileSize(), header, resize) > ToolBudget) return std::nullopt;
    const qint64 bytes = cost();
    if (bytes <= 0 || bytes > ToolBudget) return std::nullopt;
    ToolShare share;
    share.takeBytes(bytes);
    switch (run()) {
    case jpeg::Streamed::Done:
        return JobOutcome::Written;
    case jpeg::Streamed::CutShort:
        out->clear();
        *error = CutShortText();
        return JobOutcome::Failed;
    case jpeg::Streamed::Declined:
        break;
    }
    out->clear();
    return std::nullopt;
}

} // namespace

namespace {
// A compressed picture's coding made shorter, its pixels the same: Huffman
// tables made for it instead of the standard ones. Its own share of the
// memory, taken once the picture's share is given back.
JobOutcome withOptimisedCoding(JobOutcome o, QByteArray* out) {
    jpeg::HeaderFields h;
    if (o != JobOutcome::Written || !jpeg::readHeaderFields(*out, &h)) return o;
    const qint64 cost = jpeg::optimizeCost(out->size(), h.width, h.height);
    if (cost > ToolBudget) return o;
    ToolShare share;
    share.takeBytes(cost);
    QByteArray shorter;
    if (jpeg::optimizeCoding(*out, &shorter)) *out = std::move(shorter);
    return o;
}

JobOutcome compressWhole(const QString& source, int quality, QByteArray* out, QString* error) {
    ToolShare share;
    if (!share.take(source, error)) return JobOutcome::Failed;
    QByteArray bytes;
    if (!readSource(source, &bytes, error)) return JobOutcome::Failed;
    if (jpeg::looksLikeJpeg(bytes) && jpeg::recompress(bytes, quality, out))
        return JobOutcome::Written;
    const QImage img = decodeWhole(source, bytes, error);
    if (img.isNull()) return JobOutcome::Failed;
    return encoded(jpeg::encode(img, quality, out), error);
}
} // namespace

JobOutcome compressPicture(const QString& source, int quality, QByteArray* out, QString* error) {
    {
        jpeg::StreamedFile file(source);
        if (const auto o = streamed(
                file, {}, [&] { return file.recompressCost(quality); },
                [&] { return file.recompress(quality, out); }, out, error))
            return withOptimisedCoding(*o, out);
    }
    return compressPictureWhole(source, quality, out, error);
}

namespace {
// The marker segments at the head of a JPEG file, read up to its scan data
// (at most MaxMarkerHead bytes); empty for anything else.
QByteArray markerHead(const QString& source) {
    constexpr qint64 MaxMarkerHead = qint64(16) << 20;
    std::unique_ptr<QFile> f = openPictureFile(source);
    if (!f) return {};
    QByteArray head;
    for (qint64 want = 256 << 10; head.size() < MaxMarkerHead; want *= 4) {
        const QByteArray more = f->read(std::min(want, MaxMarkerHead) - head.size());
        head += more;
        if (!jpeg::looksLikeJpeg(head) || jpeg::markersEnd(head) >= 0 || more.isEmpty()) break;
    }
    return jpeg::looksLikeJpeg(head) ? head : QByteArray();
}

// A JPEG scaled into a JPEG keeps its source's EXIF (camera, date taken), colour
// profile and comments, as compress does, with what no longer holds made
// true: the pixels are upright now, and of the new size.
JobOutcome withSourceMarkers(JobOutcome o, const QString& source, const QString& mime,
                             QByteArray* out) {
    if (o != JobOutcome::Written || mime != QLatin1String("image/jpeg")) return o;
    const QByteArray markers = jpeg::keptMarkers(markerHead(source));
    jpeg::HeaderFields h;
    if (markers.isEmpty() || !jpeg::readHeaderFields(*out, &h)) return o;
    *out = jpeg::withMarkers(*out, markers);
    jpeg::setExifOrientation(out, 1);
    jpeg::setExifPixelSize(out, QSize(h.width, h.height));
    return o;
}
} // namespace

JobOutcome scalePicture(const QString& source, const std::function<QSize(QSize)>& target,
                        const QString& mime, QByteArray* out, QString* error) {
    if (mime == QLatin1String("image/jpeg")) {
        jpeg::StreamedFile file(source);
        const QSize size = file.uprightSize();
        if (size.isValid() && !size.isEmpty()) {
            // A picture to skip is left to the whole road, which first weighs it.
            const QSize want = target(size);
            if (want.isValid() && !want.isEmpty())
                if (const auto o = streamed(
                        file, target, [&] { return file.scaleCost(want); },
                        [&] { return file.scaleToJpeg(want, out); }, out, error))
                    return withSourceMarkers(*o, source, mime, out);
        }
    }
    return scalePictureWhole(source, target, mime, out, error);
}

JobOutcome compressPictureWhole(const QString& source, int quality, QByteArray* out,
                                QString* error) {
    return withOptimisedCoding(compressWhole(source, quality, out, error), out);
}

JobOutcome convertPicture(const QString& source, const QString& mime, QByteArray* out,
                          QString* error) {
    ToolShare share;
    if (!share.take(source, error)) return JobOutcome::Failed;
    QByteArray bytes;
    if (!readSource(source, &bytes, error)) return JobOutcome::Failed;
    if (mime == QLatin1String("image/gif"))
        if (const auto o = animatedGif(source, bytes, {}, out, error)) return *o;
    const QImage img = decodeWhole(source, bytes, error);
    if (img.isNull()) return JobOutcome::Failed;
    return encoded(encodeToBytes(img, mime, -1, out), error);
}

namespace {
JobOutcome scaleWhole(const QString& source, const std::function<QSize(QSize)>& target,
                      const QString& mime, QByteArray* out, QString* error);
} // namespace

JobOutcome scalePictureWhole(const QString& source, const std::function<QSize(QSize)>& target,
                             const QString& mime, QByteArray* out, QString* error) {
    return withSourceMarkers(scaleWhole(source, target, mime, out, error), source, mime, out);
}

namespace {
JobOutcome scaleWhole(const QString& source, const std::function<QSize(QSize)>& target,
                      const QString& mime, QByteArray* out, QString* error) {
    ToolShare share;
    if (!share.take(source, error, target)) return JobOutcome::Failed;
    QByteArray bytes;
    if (!readSource(source, &bytes, error)) return JobOutcome::Failed;
    if (mime == QLatin1String("image/gif"))
        if (const auto o = animatedGif(source, bytes, target, out, error)) return *o;
    QImage img;
    QSize want;
    const QSize jpegSize = jpeg::looksLikeJpeg(bytes) ? jpeg::uprightSize(bytes) : QSize();
    if (jpegSize.isValid() && !jpegSize.isEmpty()) {
        want = target(jpegSize);
        if (!want.isValid() || want.isEmpty()) return JobOutcome::Skipped;
        // The decoder shrinks by 2, 4 or 8 to the nearest size still at least as large.
        bool cutShort = false;
        img = jpeg::decode(bytes, want, nullptr, &cutShort);
        if (cutShort) {
            *error = CutShortText();
            return JobOutcome::Failed;
        }
        // A JPEG keeps the source's profile with its markers; another format is sRGB.
        if (mime != QLatin1String("image/jpeg")) img = jpeg::inSrgb(std::move(img), bytes);
    }
    if (img.isNull()) {
        // A metafile is drawn at the new size, not stretched from its frame.
        const bool vector = metafile::detect(bytes.left(64)) != metafile::Kind::None;
        const Decoded d =
            decodePicture(source, vector ? target : std::function<QSize(QSize)>(), forFiles());
        if (d.image.isNull()) {
            *error = UndecodableText();
            return JobOutcome::Failed;
        }
        want = target(d.size);
        if (!want.isValid() || want.isEmpty()) return JobOutcome::Skipped;
        img = d.image;
    }
    if (img.size() != want) img = img.scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (img.isNull()) {
        *error = QCoreApplication::translate("picture_jobs", "not enough memory for the picture");
        return JobOutcome::Failed;
    }
    return encoded(encodeToBytes(img, mime, -1, out), error);
}
} // namespace

namespace {

// What a worker hands back.
struct Slot {
    std::mutex mutex;
    bool done = false;
    std::function<void()> wake; // ends the wait for this slot, if one runs
    JobOutcome outcome = JobOutcome::Failed;
    QByteArray bytes; // the new picture
    QString error;

    void finish(JobOutcome o, QByteArray b, QString e) {
        std::function<void()> w;
        {
            std::lock_guard lock(mutex);
            outcome = o;
            bytes = std::move(b);
            error = std::move(e);
            done = true;
            w = std::move(wake);
        }
        if (w) w();
    }
    bool isDone() {
        std::lock_guard lock(mutex);
        return done;
    }
    // Waits with the window's events going on, the user's keys too: the tool
    // windows' loops let the user steer (Ctrl stops) and guard their own commands.
    void wait() {
        platform::WaitFor w(platform::Input::Handled);
        {
            std::lock_guard lock(mutex);
            if (done) return;
            wake = w.finisher();
        }
        w.run();
    }
};

void startWork(QThreadPool* pool, const std::shared_ptr<Slot>& slot, PictureWork work) {
    pool->start([slot, work = std::move(work)] {
        QByteArray bytes;
        QString error;
        JobOutcome o = JobOutcome::Failed;
        try {
            o = work(&bytes, &error);
        } catch (const std::bad_alloc&) {
            error =
                QCoreApplication::translate("picture_jobs", "not enough memory for the picture");
            o = JobOutcome::Failed;
        }
        slot->finish(o, std::move(bytes), std::move(error));
    });
}

} // namespace

BatchResult runBatch(int count, const BatchHooks& hooks, int threads) {
    // What the pictures took was freed on the workers, into arenas that keep
    // it for the next allocation: once the workers are gone (the pool below
    // ends first), the run hands it back to the system.
    // Buffers of a megabyte and more are mapped of their own, so each goes back
    // whole when freed; glibc would otherwise raise that bound as pictures are
    // freed, and keep them at the tops of the workers' arenas, which its trim
    // leaves alone.
    static const bool mapped = mallopt(M_MMAP_THRESHOLD, 1 << 20) == 1;
    (void)mapped;
    struct GiveBack {
        ~GiveBack() { malloc_trim(0); }
    } giveBack;
    BatchResult result;
    QThreadPool pool;
    pool.setMaxThreadCount(threads > 0 ? threads : QThread::idealThreadCount());
    // A few pictures ahead of the one being placed, so every core has work
    // while memory holds only a handful of decoded pictures.
    const size_t window = size_t(pool.maxThreadCount()) + 1;

    struct Pending {
        int index;
        QString target;
        std::shared_ptr<Slot> slot;
    };
    std::deque<Pending> queue;
    auto place = [&] {
        Pending p = std::move(queue.front());
        queue.pop_front();
        p.slot->wait();
        if (p.slot->outcome == JobOutcome::Written) {
            // Written here, in list order, and not by the workers: which
            // writes a full disk lets through then follows the list, as
            // it does for one picture after the other.
            records::NewFile out(p.target);
            out.write(p.slot->bytes);
            if (const records::IoStatus st = out.commit(records::Durability::Cached); st) {
                ++result.written;
            } else {
                ++result.failed;
                result.failures << p.target + QStringLiteral(": ") + st.message;
            }
            p.slot->bytes.clear();
        } else if (p.slot->outcome == JobOutcome::Failed) {
            ++result.failed;
            result.failures << p.target + QStringLiteral(": ") + p.slot->error;
        }
        if (hooks.finished) hooks.finished(p.index);
    };

    for (int i = 0; i < count; ++i) {
        if (hooks.stop && hooks.stop()) {
            result.stopped = true;
            break;
        }
        if (hooks.dependsOn) {
            const QString dep = hooks.dependsOn(i);
            if (!dep.isEmpty()) {
                // Everything queued up to the last job writing that name is placed first.
                qsizetype last = -1;
                for (qsizetype k = 0; k < qsizetype(queue.size()); ++k)
                    if (queue[size_t(k)].target == dep) last = k;
                for (qsizetype k = 0; k <= last; ++k)
                    place();
            }
        }
        if (std::optional<BatchJob> job = hooks.decide(i)) {
            auto slot = std::make_shared<Slot>();
            startWork(&pool, slot, std::move(job->work));
            queue.push_back({i, job->target, slot});
        }
        while (!queue.empty() && queue.front().slot->isDone())
            place();
        while (queue.size() >= window)
            place();
        platform::letEventsRun(platform::Input::Handled); // once per picture, as the loops do
    }
    // The pictures already under way are finished and placed, as a loop that
    // stopped before the next picture would have written them.
    while (!queue.empty())
        place();
    return result;
}

JobOutcome runSingle(const QString& target, const PictureWork& work, QString* error,
                     bool* writeFailed) {
    if (writeFailed) *writeFailed = false;
    auto slot = std::make_shared<Slot>();
    startWork(QThreadPool::globalInstance(), slot, work);
    slot->wait();
    *error = slot->error;
    if (slot->outcome != JobOutcome::Written) return slot->outcome;
    const records::IoStatus st = records::replaceFile(target, slot->bytes);
    if (!st) {
        *error = st.message;
        if (writeFailed) *writeFailed = true;
        return JobOutcome::Failed;
    }
    return JobOutcome::Written;
}

} // namespace photo
