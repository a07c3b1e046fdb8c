#pragma once
// The work the photo tools do on one picture, and the run over every picture
// of the viewer's list on a worker pool.
//
// A run takes each decision that depends on what earlier pictures wrote
// (does a file of this name exist? then skip, or write over it) on the GUI
// thread in list order, and renames finished outputs into place in list order,
// so it writes exactly what one picture after the other would. The workers only
// make the new pictures' bytes; the outputs are written on the GUI thread in
// list order too, so a full disk or another failed write changes the same
// pictures as in a loop. Every output is written to a temporary name in the
// target folder and renamed when complete.

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace photo {

enum class JobOutcome { Written, Skipped, Failed };

// Each fills *out with the bytes of the new picture; *error says why not.
// The picture re-encoded as JPEG at quality (0..100 as given). A JPEG is
// re-encoded from its YUV planes with its markers (EXIF, ICC) kept, streamed
// in bands where it can be (jpeg_stream.h), so a picture holds a few megabytes;
// its Huffman tables are then made for it (jpeg_optimize.h), the pixels the same.
JobOutcome compressPicture(const QString& source, int quality, QByteArray* out, QString* error);
// The picture in another format, with the encoder's defaults.
JobOutcome convertPicture(const QString& source, const QString& mime, QByteArray* out,
                          QString* error);
// The picture resized: target maps its upright size to the new size, or to an
// invalid size to skip it. JPEGs shrink in the decoder first; a JPEG made
// into a JPEG by the decoder's scaling alone is streamed in bands.
JobOutcome scalePicture(const QString& source, const std::function<QSize(QSize)>& target,
                        const QString& mime, QByteArray* out, QString* error);
// The same two with every picture decoded whole: the road for what cannot be
// streamed, and the reference the streamed bytes are held to.
JobOutcome compressPictureWhole(const QString& source, int quality, QByteArray* out,
                                QString* error);
JobOutcome scalePictureWhole(const QString& source, const std::function<QSize(QSize)>& target,
                             const QString& mime, QByteArray* out, QString* error);

using PictureWork = std::function<JobOutcome(QByteArray* out, QString* error)>;

struct BatchJob {
    QString target; // final path of the output
    PictureWork work;
};

struct BatchHooks {
    std::function<bool()> stop; // polled before each entry (the Ctrl key)
    // The path whose existence the decision of entry i tests; outputs of earlier
    // entries with that name are in place before decide(i) runs.
    std::function<QString(int)> dependsOn;
    std::function<std::optional<BatchJob>(int)> decide; // GUI thread, list order
    std::function<void(int)> finished;                  // a job of entry i is done, list order
};

struct BatchResult {
    int written = 0;
    int failed = 0;
    bool stopped = false;
    QStringList failures; // "path: reason"
};

// Runs entries 0..count-1; threads 0 uses every core. Window events are
// processed while it waits, so the caller guards against a second start.
BatchResult runBatch(int count, const BatchHooks& hooks, int threads = 0);

// One picture: the work on a worker thread (window events go on meanwhile),
// then the output written beside target and renamed over it. *writeFailed
// (when given) tells a failed write of target from a failed work.
JobOutcome runSingle(const QString& target, const PictureWork& work, QString* error,
                     bool* writeFailed = nullptr);

} // namespace photo
