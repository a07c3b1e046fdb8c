#include "photo/cache/thumbnail_cache.h"

#include "photo/codecs/jpeg_dc.h"
#include "photo/codecs/jpeg_fast.h"
#include "platform/data_folder.h"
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
#include <sys/stat.h>
#include <unistd.h>

#ifndef KAVELO_VERSION
#define KAVELO_VERSION "0"
#endif

namespace photo::thumbs {

namespace {

const QString SharedFolder = QStringLiteral(".sh_thumbnails");
const QByteArray SoftwareName = QByteArrayLiteral("Kavelo " KAVELO_VERSION);

// The bytes GLib leaves as they are in a file URI's path.
bool keptInUri(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return QByteArrayView("!$&'()*+,-./:=@_~").contains(char(c));
}

QByteArray escaped(const QByteArray& bytes) {
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(bytes.size() + 16);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (keptInUri(c)) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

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

// Makes a folder and its missing parents with mode 0700.
bool makeFolders(const QString& dir) {
    const QByteArray d = QFile::encodeName(dir);
    struct stat st {};
    if (::stat(d.constData(), &st) == 0) return S_ISDIR(st.st_mode);
    const QString parent = QFileInfo(dir).path();
    if (parent != dir && !makeFolders(parent)) return false;
    return ::mkdir(d.constData(), 0700) == 0 || errno == EEXIST;
}

// A share of a decode budget, held while a picture decodes.
class BudgetHold {
public:
    BudgetHold(DecodeBudget* b, qint64 bytes) : m_budget(b), m_bytes(bytes) {
        if (m_budget) m_budget->acquire(m_bytes);
    }
    ~BudgetHold() {
        if (m_budget) m_budget->release(m_bytes);
    }
    BudgetHold(const BudgetHold&) = delete;
    BudgetHold& operator=(const BudgetHold&) = delete;

private:
    DecodeBudget* m_budget;
    qint64 m_bytes;
};

QByteArray mimeOfFormat(const QByteArray& format) {
    static const QMap<QByteArray, QByteArray> map{{"jpeg", "image/jpeg"},
                                                  {"png", "image/png"},
                                                  {"gif", "image/gif"},
                                                  {"bmp", "image/bmp"},
                                                  {"tiff", "image/tiff"},
                                                  {"webp", "image/webp"},
                                                  {"heif", "image/heif"},
                                                  {"avif", "image/avif"},
                                                  {"jxl", "image/jxl"},
                                                  {"ico", "image/vnd.microsoft.icon"}};
    return map.value(format);
}

struct Made {
    Decoded decoded;
    QByteArray mimeType;
};

// A thumbnail made from the picture: fitted into box x box, never enlarged
// (a metafile is drawn at that size). A JPEG whose eighth covers the box is
// made of its blocks' DC values alone, another one shrinks in the decoder
// (DCT scaling): only a fraction of its pixels is ever made.
Made makeThumbnail(QFile& file, const QString& path, int box, const DecodeLimits& limits) {
    const auto fit = fitIntoEnlarging(QSize(box, box));
    if (jpeg::looksLikeJpeg(file.peek(4))) {
        // Read into a buffer the worker keeps: fresh pages for every picture
        // of tens of megabytes cost as much as a good part of the decode.
        thread_local QByteArray buffer;
        const qint64 length = file.size();
        QByteArray bytes;
        if (length > 0 && length <= (qint64(64) << 20)) {
            buffer.resize(length);
            const qint64 got = file.read(buffer.data(), length);
            buffer.resize(std::max<qint64>(got, 0));
            bytes = QByteArray::fromRawData(buffer.constData(), buffer.size());
        } else {
            bytes = file.readAll();
        }
        const QSize full = jpeg::uprightSize(bytes);
        if (full.isValid() && !full.isEmpty()) {
            const QSize want = full.width() <= box && full.height() <= box ? full : fit(full);
            const qint64 cost = decodeCost("jpeg", full, want);
            if (limits.maxBytes > 0 && cost > limits.maxBytes) return {{QSize(0, 0), {}}, {}};
            BudgetHold hold(limits.shared, cost);
            QImage img;
            if ((full.width() + 7) / 8 >= want.width() && (full.height() + 7) / 8 >= want.height())
                img = jpeg::upright(jpeg::decodeEighth(bytes), jpeg::exifOrientation(bytes));
            bool cutShort = false;
            if (img.isNull()) img = jpeg::decode(bytes, want, nullptr, &cutShort);
            if (!img.isNull()) {
                if (img.size() != want)
                    img = img.scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                return {{full, img}, "image/jpeg"};
            }
        }
        // A stream TurboJPEG refuses (cut short, damaged) gets Qt's decoder,
        // as the preview always drew such pictures.
    }
    Made m;
    m.decoded = decodePicture(path, fit, limits);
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

QMap<QString, QString> keysOfFile(const QString& file, QByteArray* bytes) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    *bytes = f.readAll();
    return pngText(*bytes);
}

// A thumbnail file, when it is current for the picture.
std::optional<Decoded> load(const QString& file, const Original& o, bool shared,
                            const QString& picture) {
    QByteArray bytes;
    const Meta m = metaFromText(keysOfFile(file, &bytes));
    if (bytes.isEmpty() || !isCurrent(m, o, shared)) return std::nullopt;
    QImage img = QImage::fromData(bytes, "png");
    if (img.isNull()) return std::nullopt;
    return Decoded{pictureSizeFor(m, img, picture), std::move(img)};
}

// A failure this program recorded, when it is current for the picture.
bool failedBefore(const QString& file, const Original& o) {
    QByteArray bytes;
    return isCurrent(metaFromText(keysOfFile(file, &bytes)), o);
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
        return QDir::cleanPath(QFile::decodeName(xdg) + "/thumbnails");
    const QByteArray home = qgetenv("HOME");
    if (home.isEmpty() || !home.startsWith('/')) return {};
    return QDir::cleanPath(QFile::decodeName(home) + "/.cache/thumbnails");
}

QByteArray fileUri(const QString& absolutePath) {
    return "file://" + escaped(QFile::encodeName(absolutePath));
}

QByteArray sharedUri(const QString& fileName) {
    return "./" + escaped(QFile::encodeName(fileName));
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
    // Inflates a zlib stream (qUncompress wants the length first; it is a hint).
    const auto inflate = [](const QByteArray& z) {
        char be[4];
        qToBigEndian(quint32(z.size() * 4 + 64), be);
        return qUncompress(QByteArray(be, 4) + z);
    };
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        if (length > quint32(png.size() - at - 12)) break;
        const QByteArray type = png.mid(at + 4, 4);
        const QByteArray data = png.mid(at + 8, length);
        at += 12 + qsizetype(length);
        if (type == "IEND") break;
        const qsizetype nul = data.indexOf('\0');
        if (nul <= 0) continue;
        const QString key = QString::fromLatin1(data.left(nul));
        if (type == "tEXt") {
            keys.insert(key, QString::fromLatin1(data.mid(nul + 1)));
        } else if (type == "zTXt" && data.size() > nul + 2 && data[nul + 1] == 0) {
            keys.insert(key, QString::fromLatin1(inflate(data.mid(nul + 2))));
        } else if (type == "iTXt" && data.size() > nul + 3) {
            // Flag, method, then the language and the translated key, each ended by a 0.
            const bool compressed = data[nul + 1] != 0;
            const qsizetype lang = data.indexOf('\0', nul + 3);
            const qsizetype trans = lang < 0 ? -1 : data.indexOf('\0', lang + 1);
            if (trans < 0) continue;
            const QByteArray text = data.mid(trans + 1);
            keys.insert(key, QString::fromUtf8(compressed ? inflate(text) : text));
        }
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

Decoded thumbnail(const QString& path, int edge, const DecodeLimits& limits, bool fresh) {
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
            if (auto d = load(root + u'/' + Sizes[i].folder + u'/' + name, o, false, path))
                return *d;
        // A read-only repository beside the picture (a CD, a shared disk).
        const QFileInfo at(abs);
        const Original so{sharedUri(at.fileName()), o.mtime, o.size};
        const QString shared = at.path() + u'/' + SharedFolder + u'/';
        const QString sharedName = thumbnailName(so.uri);
        for (int i = k; i < SizeCount; ++i)
            if (auto d = load(shared + Sizes[i].folder + u'/' + sharedName, so, true, path))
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

} // namespace photo::thumbs
