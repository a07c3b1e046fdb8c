#include "photo/cache/thumbnail_cache.h"

#include "photo/codecs/colour_profile.h"
#include "photo/codecs/jpeg_dc.h"
#include "photo/codecs/jpeg_fast.h"
#include "platform/data_folder.h"
#include "platform/file_names.h"
#include "records/safe_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#ifndef KAVELO_VERSION
#define KAVELO_VERSION "0"
#endif

namespace photo::thumbs {

namespace {

const QString SharedFolder = QStringLiteral(".sh_thumbnails");
// What a cache file may hold: the largest thumbnail (1024 x 1024 RGBA)
// stored without compression, with room to spare; a text key's value (a URI
// of the longest path, escaped) and all of them together.
constexpr qint64 MaxCacheFile = qint64(16) << 20;
constexpr qint64 MaxTextBytes = qint64(64) << 10;
constexpr qint64 MaxAllText = qint64(1) << 20;
const QByteArray SoftwareName = QByteArrayLiteral("Kavelo " KAVELO_VERSION);

std::optional<qint64> number(const QMap<QString, QString>& keys, const char* key) {
    const auto it = keys.find(QLatin1String(key));
    if (it == keys.end()) return std::nullopt;
    bool ok = false;
    const qint64 v = it->trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

quint32 crc32(const QByteArray& type, const QByteArray& data) {
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const QByteArray* part : {&type, &data})
        for (const char ch : *part)
            c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void chunk(QByteArray* png, const QByteArray& type, const QByteArray& data) {
    char be[4];
    qToBigEndian(quint32(data.size()), be);
    png->append(be, 4);
    png->append(type);
    png->append(data);
    qToBigEndian(crc32(type, data), be);
    png->append(be, 4);
}

// Inflates a zlib stream to at most `limit` bytes (the rest is dropped).
QByteArray inflateBounded(const QByteArray& z, qint64 limit) {
    QByteArray out;
    if (limit <= 0) return out;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return out;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.constData()));
    zs.avail_in = uInt(z.size());
    char block[16384];
    int r = Z_OK;
    while (r == Z_OK && out.size() < limit) {
        zs.next_out = reinterpret_cast<Bytef*>(block);
        zs.avail_out = sizeof block;
        r = inflate(&zs, Z_NO_FLUSH);
        if (r != Z_OK && r != Z_STREAM_END) break;
        out.append(block, qsizetype(sizeof block - zs.avail_out));
        if (zs.avail_out == sizeof block && r == Z_OK && zs.avail_in == 0) break;
    }
    inflateEnd(&zs);
    if (out.size() > limit) out.truncate(limit);
    return out;
}

// Makes a folder and its missing parents with mode 0700.
bool makeFolders(const QString& dir) {
    const QByteArray d = platform::encodeFileName(dir);
    struct stat st {};
    if (::stat(d.constData(), &st) == 0) return S_ISDIR(st.st_mode);
    const QString parent = QFileInfo(dir).path();
    if (parent != dir && !makeFolders(parent)) return false;
    return ::mkdir(d.constData(), 0700) == 0 || errno == EEXIST;
}

QByteArray mimeOfFormat(const QByteArray& format) {
    static const QMap<QByteArray, QByteArray> map{
        {"jpeg", "image/jpeg"}, {"png", "image/png"},
        {"gif", "image/gif"},   {"bmp", "image/bmp"},
        {"tiff", "image/tiff"}, {"webp", "image/webp"},
        {"heif", "image/heif"}, {"avif", "image/avif"},
        {"jxl", "image/jxl"},   {"ico", "image/vnd.microsoft.icon"}};
    return map.value(format);
}

struct Made {
    Decoded decoded;
    QByteArray mimeType;
};

// Read buffers of the decode workers, kept for the next picture (fresh pages
// for every picture of tens of megabytes cost as much as a good part of the
// decode), at most KeptBuffers bytes of them whatever the number of cores. A
// buffer in use counts against the decode's budget with the picture.
constexpr qint64 KeptBuffers = qint64(64) << 20;
class ReadBuffers {
public:
    QByteArray take(qint64 length) {
        std::lock_guard lock(m_mutex);
        for (auto it = m_free.begin(); it != m_free.end(); ++it)
            if (it->capacity() >= length) {
                QByteArray b = std::move(*it);
                m_kept -= b.capacity();
                m_free.erase(it);
                return b;
            }
        return {};
    }
    void give(QByteArray b) {
        std::lock_guard lock(m_mutex);
        if (b.capacity() <= 0 || m_kept + b.capacity() > KeptBuffers) return;
        m_kept += b.capacity();
        m_free.push_back(std::move(b));
    }

private:
    std::mutex m_mutex;
    std::vector<QByteArray> m_free;
    qint64 m_kept = 0;
};
ReadBuffers& readBuffers() {
    static ReadBuffers pool;
    return pool;
}

// A thumbnail is made from the picture: fitted into box x box, never enlarged
// (a metafile is drawn at that size). A JPEG whose eighth covers the box is
// made of its blocks' DC values alone, another one shrinks in the decoder
// (DCT scaling): only a fraction of its pixels is ever made. A JPEG that ends
// before its picture does gives no thumbnail: it is recorded as a failure
// rather than cached with a made-up grey part that other programs would show.
Made makeThumbnail(QFile& file, const QString& path, int box, const DecodeLimits& limits) {
    const auto fit = fitIntoEnlarging(QSize(box, box));
    if (jpeg::looksLikeJpeg(file.peek(4))) {
        const qint64 length = file.size();
        // The file is read whole: its bytes count with the decode's.
        if (length <= 0 || (limits.maxBytes > 0 && length > limits.maxBytes))
            return {{QSize(0, 0), {}}, {}};
        BudgetShare hold(limits.shared, length);
        QByteArray buffer = readBuffers().take(length);
        buffer.resize(length);
        const qint64 got = file.read(buffer.data(), length);
        buffer.resize(std::max<qint64>(got, 0));
        struct GiveBack {
            QByteArray* b;
            ~GiveBack() { readBuffers().give(std::move(*b)); }
        } giveBack{&buffer};
        const QByteArray bytes = QByteArray::fromRawData(buffer.constData(), buffer.size());
        const QSize full = jpeg::uprightSize(bytes);
        if (full.isValid() && !full.isEmpty()) {
            const QSize want = full.width() <= box && full.height() <= box ? full : fit(full);
            const qint64 cost = decodeCost("jpeg", full, want);
            if (limits.maxBytes > 0 && cost + length > limits.maxBytes)
                return {{QSize(0, 0), {}}, {}};
            hold.grow(cost);
            QImage img;
            if ((full.width() + 7) / 8 >= want.width() && (full.height() + 7) / 8 >= want.height())
                img = jpeg::upright(jpeg::decodeEighth(bytes), jpeg::exifOrientation(bytes));
            bool cutShort = false;
            if (img.isNull()) img = jpeg::decode(bytes, want, nullptr, &cutShort);
            if (cutShort) return {{QSize(0, 0), {}}, {}};
            if (!img.isNull()) {
                if (img.size() != want)
                    img = img.scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                // The cache is shared with other programs: its thumbnails are sRGB.
                return {{full, jpeg::inSrgb(std::move(img), bytes)}, "image/jpeg"};
            }
        }
        // A stream TurboJPEG refuses otherwise (damaged) gets Qt's decoder,
        // as the preview always drew such pictures.
    }
    Made m;
    // The cache is shared with other programs: its thumbnails are sRGB.
    DecodeLimits srgbLimits = limits;
    srgbLimits.colours = DecodeLimits::Colours::Srgb;
    m.decoded = decodePicture(path, fit, srgbLimits);
    if (!m.decoded.image.isNull()) m.mimeType = mimeOfFormat(readPictureHeader(path).format);
    return m;
}

// The picture's size for a thumbnail: the one the thumbnail records (turned
// to the thumbnail's orientation: writers differ on whether it is upright),
// else the picture's header.
QSize pictureSizeFor(const Meta& m, const QImage& thumb, const QString& path) {
    QSize s = m.imageSize;
    if (s.isValid() && !s.isEmpty()) {
        const bool thumbWide = thumb.width() > thumb.height();
        const bool thumbTall = thumb.width() < thumb.height();
        if ((thumbWide && s.width() < s.height()) || (thumbTall && s.width() > s.height()))
            s.transpose();
        return s;
    }
    s = pictureSize(path);
    return s.isValid() && !s.isEmpty() ? s : thumb.size();
}

// A cache file's bytes when it is a regular file of a thumbnail's size at
// most (checked on the opened descriptor: a FIFO, a device or a link to one
// neither blocks nor floods the read); empty otherwise.
QByteArray readCacheFile(const QString& file) {
    std::unique_ptr<QFile> f = openPictureFile(file);
    if (!f) return {};
    const qint64 length = f->size();
    if (length <= 0 || length > MaxCacheFile) return {};
    QByteArray bytes(length, Qt::Uninitialized);
    const qint64 got = f->read(bytes.data(), length);
    if (got != length) return {};
    return bytes;
}

// The picture's size a PNG's header declares; invalid when it is no PNG.
QSize pngSize(const QByteArray& png) {
    if (png.size() < 24 || !png.startsWith("\x89PNG\r\n\x1a\n") || png.mid(12, 4) != "IHDR")
        return {};
    const quint32 w = qFromBigEndian<quint32>(png.constData() + 16);
    const quint32 h = qFromBigEndian<quint32>(png.constData() + 20);
    if (w == 0 || h == 0 || w > INT_MAX || h > INT_MAX) return {};
    return QSize(int(w), int(h));
}

// The PNG without its ancillary chunks but transparency and gamma: the
// decoder is given no text to inflate (its keys have been read, bounded).
QByteArray pixelChunks(const QByteArray& png) {
    QByteArray out = png.left(8);
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        if (length > quint32(png.size() - at - 12)) break;
        const QByteArrayView type(png.constData() + at + 4, 4);
        const bool critical = (type[0] & 0x20) == 0;
        if (critical || type == "tRNS" || type == "gAMA" || type == "sRGB")
            out.append(png.constData() + at, 12 + qsizetype(length));
        at += 12 + qsizetype(length);
        if (type == "IEND") break;
    }
    return out;
}

// A failure this program recorded, when it is current for the picture.
bool failedBefore(const QString& file, const Original& o) {
    return isCurrent(metaFromText(pngText(readCacheFile(file))), o);
}

} // namespace

std::optional<Decoded> loadThumbnail(const QByteArray& png, const Original& o, bool shared,
                                     const QString& picture, const DecodeLimits& limits) {
    const Meta m = metaFromText(pngText(png));
    if (png.isEmpty() || !isCurrent(m, o, shared)) return std::nullopt;
    // The same pixel budget as every picture: a header may declare a billion pixels.
    const QSize size = pngSize(png);
    if (!size.isValid()) return std::nullopt;
    const qint64 cost = decodeCost("png", size, size) + png.size();
    if (cost > (limits.maxBytes > 0 ? limits.maxBytes : ThumbnailBudget)) return std::nullopt;
    BudgetShare hold(limits.shared, cost);
    QImage img = QImage::fromData(pixelChunks(png), "png");
    if (img.isNull()) return std::nullopt;
    return Decoded{pictureSizeFor(m, img, picture), std::move(img)};
}

namespace {
// A thumbnail file, when it is current for the picture.
std::optional<Decoded> load(const QString& file, const Original& o, bool shared,
                            const QString& picture, const DecodeLimits& limits) {
    return loadThumbnail(readCacheFile(file), o, shared, picture, limits);
}
} // namespace

int sizeFor(int devicePixels) {
    for (int i = 0; i < SizeCount; ++i)
        if (Sizes[i].edge >= devicePixels) return i;
    return SizeCount - 1;
}

QString cacheRoot() {
    const QByteArray xdg = qgetenv("XDG_CACHE_HOME");
    if (!xdg.trimmed().isEmpty() && xdg.startsWith('/'))
        return QDir::cleanPath(platform::decodeFileName(xdg) + "/thumbnails");
    const QByteArray home = qgetenv("HOME");
    if (home.isEmpty() || !home.startsWith('/')) return {};
    return QDir::cleanPath(platform::decodeFileName(home) + "/.cache/thumbnails");
}

QByteArray fileUri(const QString& absolutePath) {
    return platform::fileUri(absolutePath);
}

QByteArray sharedUri(const QString& fileName) {
    return "./" + platform::escapeForUri(platform::encodeFileName(fileName));
}

QString thumbnailName(const QByteArray& uri) {
    return QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) +
           QStringLiteral(".png");
}

Meta metaFromText(const QMap<QString, QString>& keys) {
    Meta m;
    m.uri = keys.value(QStringLiteral("Thumb::URI")).toUtf8();
    m.mtime = number(keys, "Thumb::MTime");
    m.size = number(keys, "Thumb::Size");
    const auto w = number(keys, "Thumb::Image::Width");
    const auto h = number(keys, "Thumb::Image::Height");
    if (w && h && *w > 0 && *h > 0 && *w <= INT_MAX && *h <= INT_MAX)
        m.imageSize = QSize(int(*w), int(*h));
    m.mimeType = keys.value(QStringLiteral("Thumb::Mimetype")).toUtf8();
    m.software = keys.value(QStringLiteral("Software")).toUtf8();
    return m;
}

QMap<QString, QString> textFromMeta(const Meta& m) {
    QMap<QString, QString> t;
    t.insert("Thumb::URI", QString::fromLatin1(m.uri));
    if (m.mtime) t.insert("Thumb::MTime", QString::number(*m.mtime));
    if (m.size) t.insert("Thumb::Size", QString::number(*m.size));
    if (m.imageSize.isValid() && !m.imageSize.isEmpty()) {
        t.insert("Thumb::Image::Width", QString::number(m.imageSize.width()));
        t.insert("Thumb::Image::Height", QString::number(m.imageSize.height()));
    }
    if (!m.mimeType.isEmpty()) t.insert("Thumb::Mimetype", QString::fromLatin1(m.mimeType));
    if (!m.software.isEmpty()) t.insert("Software", QString::fromLatin1(m.software));
    return t;
}

bool isCurrent(const Meta& m, const Original& o, bool shared) {
    if (shared) {
        // Older shared repositories name the file without "./".
        if (!m.uri.isEmpty() && m.uri != o.uri && "./" + m.uri != o.uri) return false;
    } else if (m.uri.isEmpty() || m.uri != o.uri || !m.mtime) {
        return false;
    }
    if (m.mtime && *m.mtime != o.mtime) return false;
    return !m.size || *m.size == o.size;
}

Use useFor(const QString& path, const QString& root, const QString& privateFolder) {
    const auto inside = [&](const QString& folder) {
        return !folder.isEmpty() && path.startsWith(folder + u'/');
    };
    // No thumbnails of thumbnails: those files are small pictures already.
    if (inside(root) || path.contains(u'/' + SharedFolder + u'/')) return Use::Direct;
    if (inside(privateFolder)) return Use::Private;
    return Use::Cache;
}

QMap<QString, QString> pngText(const QByteArray& png) {
    QMap<QString, QString> keys;
    if (!png.startsWith("\x89PNG\r\n\x1a\n")) return keys;
    // A compressed text may inflate to gigabytes: each is cut off at
    // MaxTextBytes, and the keys stop once all of them hold MaxAllText.
    qint64 total = 0;
    const auto inflate = [&total](const QByteArray& z) {
        return inflateBounded(z, std::min<qint64>(MaxTextBytes, MaxAllText - total));
    };
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        if (length > quint32(png.size() - at - 12)) break;
        const QByteArray type = png.mid(at + 4, 4);
        const QByteArray data = png.mid(at + 8, length);
        at += 12 + qsizetype(length);
        if (type == "IEND" || total >= MaxAllText) break;
        const qsizetype nul = data.indexOf('\0');
        if (nul <= 0 || nul > 79) continue; // a PNG keyword is 1 to 79 bytes
        const QString key = QString::fromLatin1(data.left(nul));
        if (type == "tEXt") {
            keys.insert(key, QString::fromLatin1(data.mid(nul + 1, MaxTextBytes)));
        } else if (type == "zTXt" && data.size() > nul + 2 && data[nul + 1] == 0) {
            keys.insert(key, QString::fromLatin1(inflate(data.mid(nul + 2))));
        } else if (type == "iTXt" && data.size() > nul + 3) {
            // Flag, method, then the language and the translated key, each ended by a 0.
            const bool compressed = data[nul + 1] != 0;
            const qsizetype lang = data.indexOf('\0', nul + 3);
            const qsizetype trans = lang < 0 ? -1 : data.indexOf('\0', lang + 1);
            if (trans < 0) continue;
            const QByteArray text = data.mid(trans + 1);
            keys.insert(key,
                        QString::fromUtf8(compressed ? inflate(text) : text.left(MaxTextBytes)));
        }
        total += keys.value(key).size() + key.size();
    }
    return keys;
}

QByteArray encodePng(const QImage& image, const QMap<QString, QString>& text) {
    const QImage img = image.convertToFormat(QImage::Format_RGBA8888);
    const int w = img.width(), h = img.height();
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr(13, '\0');
    qToBigEndian(quint32(w), ihdr.data());
    qToBigEndian(quint32(h), ihdr.data() + 4);
    ihdr[8] = 8; // bits per channel
    ihdr[9] = 6; // RGBA; compression, filter and interlace stay 0
    chunk(&png, "IHDR", ihdr);
    for (auto it = text.begin(); it != text.end(); ++it)
        chunk(&png, "tEXt", it.key().toLatin1() + '\0' + it.value().toLatin1());
    // Each row with the "Sub" filter: cheap, and a photo compresses far better.
    const int stride = w * 4;
    QByteArray raw(qsizetype(h) * (stride + 1), Qt::Uninitialized);
    for (int y = 0; y < h; ++y) {
        const uchar* src = img.constScanLine(y);
        auto* dst = reinterpret_cast<uchar*>(raw.data()) + qsizetype(y) * (stride + 1);
        dst[0] = 1;
        for (int x = 0; x < stride; ++x)
            dst[1 + x] = uchar(src[x] - (x >= 4 ? src[x - 4] : 0));
    }
    chunk(&png, "IDAT", qCompress(raw, 1).mid(4)); // qCompress puts a length first
    chunk(&png, "IEND", {});
    return png;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    const QFileInfo fi(path);
    if (!makeFolders(fi.path())) return false;
    // Thumbnails are the user's alone and can be made again: not flushed.
    records::NewFile f(path, 0600);
    if (!f.isOpen()) return false;
    f.write(bytes);
    f.setMode(0600);
    return f.commit(records::Durability::Cached).ok();
}

QString failFolder() {
    return QStringLiteral("fail/kavelo-" KAVELO_VERSION);
}

namespace {

// A thumbnail in sRGB, as the cache keeps it.
Decoded thumbnailInSrgb(const QString& path, int edge, const DecodeLimits& limits, bool fresh) {
    // An unreadable picture is not looked up, and nothing about it is written.
    std::unique_ptr<QFile> file = openPictureFile(path);
    if (!file) return {QSize(0, 0), {}};
    struct stat st {};
    if (::fstat(file->handle(), &st) != 0) return {QSize(0, 0), {}};
    const int k = sizeFor(edge);
    const int box = Sizes[k].edge;
    const QString abs = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString root = cacheRoot();
    if (root.isEmpty() || useFor(abs, root, platform::dataFolderPath()) != Use::Cache)
        return makeThumbnail(*file, path, box, limits).decoded;

    const Original o{fileUri(abs), qint64(st.st_mtime), qint64(st.st_size)};
    const QString name = thumbnailName(o.uri);
    const QString failed = root + u'/' + failFolder() + u'/' + name;
    if (!fresh) {
        for (int i = k; i < SizeCount; ++i)
            if (auto d = load(root + u'/' + Sizes[i].folder + u'/' + name, o, false, path, limits))
                return *d;
        // A read-only repository beside the picture (a CD, a shared disk).
        const QFileInfo at(abs);
        const Original so{sharedUri(at.fileName()), o.mtime, o.size};
        const QString shared = at.path() + u'/' + SharedFolder + u'/';
        const QString sharedName = thumbnailName(so.uri);
        for (int i = k; i < SizeCount; ++i)
            if (auto d = load(shared + Sizes[i].folder + u'/' + sharedName, so, true, path, limits))
                return *d;
        if (failedBefore(failed, o)) return {QSize(0, 0), {}};
    }

    Made made = makeThumbnail(*file, path, box, limits);
    if (limits.cancel && limits.cancel->load()) return made.decoded; // not a failure
    Meta m;
    m.uri = o.uri;
    m.mtime = o.mtime;
    m.size = o.size;
    m.software = SoftwareName;
    if (made.decoded.image.isNull()) {
        QImage empty(1, 1, QImage::Format_ARGB32);
        empty.fill(Qt::transparent);
        writeFile(failed, encodePng(empty, textFromMeta(m)));
        return made.decoded;
    }
    m.imageSize = made.decoded.size;
    m.mimeType = made.mimeType;
    writeFile(root + u'/' + Sizes[k].folder + u'/' + name,
              encodePng(made.decoded.image, textFromMeta(m)));
    return made.decoded;
}

} // namespace

Decoded thumbnail(const QString& path, int edge, const DecodeLimits& limits, bool fresh) {
    Decoded d = thumbnailInSrgb(path, edge, limits, fresh);
    d.image = colour::toScreen(std::move(d.image));
    return d;
}

} // namespace photo::thumbs
