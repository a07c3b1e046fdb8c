#pragma once
// The viewer's pictures decoded ahead of its steps: while a picture is shown,
// its neighbours (the next in the step direction first, then the other one)
// decode on a worker of their own at the size the viewer decodes for, and a
// copy fitted to the window is made beside each, so a step to them shows at
// once. A decode ahead is taken only for the same file, unchanged, decoded
// for the same size; anything else decodes as if none had been made.
//
// Memory: every decode of the viewer's pictures, the one on show and those
// ahead, shares one budget of ViewerBudget; a decode ahead runs one at a time
// and takes at most a quarter of it, so the picture on show always finds
// three quarters free, and a picture that needs more than a quarter is not
// decoded ahead at all.

#include "photo/codecs/imaging.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace photo {

// Identifies a file's content well enough to tell a decode made earlier is
// still valid (its modification time and size); -1 when it cannot be read.
qint64 fileStamp(const QString& path);

// Where a decoded picture is shown: the picture area's size in logical
// pixels and the window's pixel ratio. A fitted copy made for another one is
// not used.
struct ShownArea {
    QSize area;
    qreal dpr = 1;
    bool operator==(const ShownArea& o) const { return area == o.area && dpr == o.dpr; }
};

// A picture decoded (or being decoded) for the viewer, as it is handed over.
struct AheadPicture {
    std::shared_ptr<DecodeJob> job; // null for a picture kept decoded
    Decoded kept;                   // that picture
    qint64 stamp = 0;               // the file's stamp when its decode started
    // The decode's picture fitted to area, once the job is done; null when the
    // decode is the size shown already or was fitted for another area.
    std::shared_ptr<QImage> fitted;
    ShownArea area;
    // The file holds one picture only (no animation to open), once the job is done.
    std::shared_ptr<bool> still;
    bool valid() const { return job || !kept.image.isNull(); }
};

class DecodeAhead {
public:
    DecodeAhead() = default;
    ~DecodeAhead();
    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;

    // Decodes for the viewer share this budget (the picture on show too).
    static DecodeBudget& budget();
    // Bytes one decode ahead may cost at most.
    static constexpr qint64 AheadShare = ViewerBudget / 4;

    // The pictures to have ready, in order of need, decoded with bound (the
    // device pixels the viewer decodes for) and fitted for area. Decodes of
    // other pictures or another bound are dropped (cancelled if not started);
    // missing ones start, one at a time, in this order.
    void want(const QStringList& paths, QSize bound, const ShownArea& area);
    // Drops every decode but those of paths (none starts).
    void keepOnly(const QStringList& paths);
    // A picture decoded before, still held, handed back to be kept for a step
    // back to it: decoded for bound from the file as its stamp was, with the
    // copy of it shown in area (null: none).
    void keep(const QString& path, qint64 stamp, QSize bound, const Decoded& d,
              const QImage& fitted, const ShownArea& area);
    // The decode of path for bound, taken out, when the file is as it was
    // when it started; empty otherwise. A decode that ended without a picture
    // (refused within its share) is not handed over.
    AheadPicture take(const QString& path, QSize bound);
    // Drops the fitted copies (the window's size changed).
    void dropFitted();
    // Drops everything (another folder, another screen profile, a close).
    void clear();
    void drop(const QString& path);

    // The pictures ahead, in order of need; those of them decoded already.
    QStringList paths() const;
    QStringList ready() const;

private:
    struct Entry {
        QString path;
        QSize bound;
        AheadPicture picture;
    };
    void start(Entry& e, const ShownArea& area);
    std::vector<Entry> m_entries;
};

} // namespace photo
