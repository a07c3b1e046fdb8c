#include "photo/viewer/decode_ahead.h"

#include "photo/fit.h"
#include "photo/viewer/animation.h"
#include "platform/file_names.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <algorithm>
#include <mutex>

#include <sys/stat.h>

namespace photo {

qint64 fileStamp(const QString& path) {
    struct stat st {};
    if (::stat(platform::encodeFileName(path).constData(), &st) != 0) return -1;
    return (qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000) * 31 + st.st_size;
}

namespace {
// The budget and the one worker of the decodes ahead, for the program's life:
// a decode still running when its viewer has gone finishes into nothing, and
// the worker is waited for (after it, the budget goes) only when the program ends.
struct Shared {
    DecodeBudget budget{ViewerBudget};
    QThreadPool pool;
    Shared() { pool.setMaxThreadCount(1); }
};
Shared& shared() {
    static Shared s;
    // A decode still running when the program quits is waited for while the
    // application lives, not among the statics torn down after it.
    static std::once_flag quitHooked;
    if (QCoreApplication* app = QCoreApplication::instance())
        std::call_once(quitHooked, [app] {
            QObject::connect(app, &QCoreApplication::aboutToQuit, [] {
                shared().pool.clear();
                shared().pool.waitForDone();
            });
        });
    return s;
}
} // namespace

DecodeBudget& DecodeAhead::budget() {
    return shared().budget;
}

DecodeAhead::~DecodeAhead() {
    clear();
}

void DecodeAhead::start(Entry& e, const ShownArea& area) {
    auto fitted = std::make_shared<QImage>();
    auto still = std::make_shared<bool>(false);
    // Decoded as the viewer decodes, then fitted to the area as the window
    // fits it, so the step only draws it.
    const Decoder decode = [fitted, still, area](const QString& path,
                                                 const std::function<QSize(QSize)>& target,
                                                 const DecodeLimits& limits) {
        Decoded d = decodePicture(path, target, limits);
        if (d.image.isNull()) return d;
        // Asked here, so the step does not read the file again to know it.
        *still = Animation::isStill(path);
        if (area.area.isEmpty()) return d;
        const QRect r =
            fitPicture(d.size.width(), d.size.height(), area.area.width(), area.area.height());
        if (!r.isValid() || r.isEmpty()) return d;
        const QSize px = (QSizeF(r.size()) * area.dpr).toSize();
        if (px == d.image.size() || px.isEmpty()) return d;
        QImage f = d.image.scaled(px, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // In the format the window draws without converting each paint (a
        // reader's RGBX or RGBA would be converted on every draw); the same pixels.
        const QImage::Format drawn =
            f.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
        if (f.format() != drawn) f.convertTo(drawn);
        *fitted = std::move(f);
        return d;
    };
    e.picture.stamp = fileStamp(e.path);
    e.picture.fitted = fitted;
    e.picture.still = still;
    e.picture.area = area;
    e.picture.job = DecodeJob::start(&shared().pool, e.path, fitIntoEnlarging(e.bound),
                                     {AheadShare, &shared().budget, {}}, decode);
}

void DecodeAhead::want(const QStringList& paths, QSize bound, const ShownArea& area) {
    std::vector<Entry> next;
    for (const QString& path : paths) {
        if (path.isEmpty() ||
            std::any_of(next.begin(), next.end(), [&](const Entry& e) { return e.path == path; }))
            continue;
        auto have = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
            return e.path == path && e.bound == bound;
        });
        if (have != m_entries.end()) {
            next.push_back(std::move(*have));
            m_entries.erase(have);
            continue;
        }
        next.push_back({path, bound, {}});
    }
    clear(); // what is not wanted any more
    m_entries = std::move(next);
    // Started in order of need: the one worker takes them in this order.
    for (Entry& e : m_entries)
        if (!e.picture.valid()) start(e, area);
}

void DecodeAhead::keepOnly(const QStringList& paths) {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (paths.contains(it->path)) {
            ++it;
            continue;
        }
        if (it->picture.job) it->picture.job->cancel();
        it = m_entries.erase(it);
    }
}

void DecodeAhead::keep(const QString& path, qint64 stamp, QSize bound, const Decoded& d,
                       const QImage& fitted, const ShownArea& area) {
    drop(path);
    if (d.image.isNull()) return;
    // Only a still is kept (an animation's frame is no picture of its own).
    m_entries.push_back({path,
                         bound,
                         {nullptr, d, stamp, std::make_shared<QImage>(fitted), area,
                          std::make_shared<bool>(true)}});
}

AheadPicture DecodeAhead::take(const QString& path, QSize bound) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const Entry& e) { return e.path == path; });
    if (it == m_entries.end()) return {};
    AheadPicture p = std::move(it->picture);
    const bool same = it->bound == bound;
    m_entries.erase(it);
    // Changed since (turned, replaced), decoded for another screen, or ended
    // without a picture: decoded anew as any step.
    if (!same || p.stamp != fileStamp(path) ||
        (p.job && p.job->done() && p.job->wait().image.isNull())) {
        if (p.job) p.job->cancel();
        return {};
    }
    return p;
}

void DecodeAhead::dropFitted() {
    // A worker still fitting writes into the copy it was given, which nobody reads.
    for (Entry& e : m_entries)
        e.picture.fitted = std::make_shared<QImage>();
}

void DecodeAhead::clear() {
    for (Entry& e : m_entries)
        if (e.picture.job) e.picture.job->cancel();
    m_entries.clear();
}

void DecodeAhead::drop(const QString& path) {
    keepOnly([&] {
        QStringList others;
        for (const Entry& e : m_entries)
            if (e.path != path) others << e.path;
        return others;
    }());
}

QStringList DecodeAhead::paths() const {
    QStringList out;
    for (const Entry& e : m_entries)
        out << e.path;
    return out;
}

QStringList DecodeAhead::ready() const {
    QStringList out;
    for (const Entry& e : m_entries)
        if (!e.picture.job || e.picture.job->done()) out << e.path;
    return out;
}

} // namespace photo
