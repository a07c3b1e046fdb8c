#include "photo/codecs/picture_formats.h"

#include <QIODevice>
#include <QImageIOPlugin>
#include <QTransform>

using namespace photo::formats;

// The plugin Qt's image I/O finds among its static ones (imported in imaging.cpp).
class KaveloPictureFormats : public QImageIOPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "picture_formats.json")
public:
    Capabilities capabilities(QIODevice* device, const QByteArray& format) const override {
        if (format == Raw || format == Heif || format == "heic" || format == Avif || format == Jxl)
            return CanRead;
        if (!format.isEmpty() || !device || !device->isReadable()) return {};
        return sniff(device->peek(64)).isEmpty() ? Capabilities() : Capabilities(CanRead);
    }
    QImageIOHandler* create(QIODevice* device, const QByteArray& format) const override {
        QByteArray f = format == "heic" ? QByteArray(Heif) : format;
        if (f.isEmpty() && device) f = sniff(device->peek(64));
        QImageIOHandler* h = nullptr;
        if (f == Heif)
            h = makeHeifHandler();
        else if (f == Avif)
            h = makeAvifHandler();
        else if (f == Jxl)
            h = makeJxlHandler();
        else if (f == Raw)
            h = makeRawHandler();
        if (!h) return nullptr;
        h->setDevice(device);
        h->setFormat(f);
        return h;
    }
};

namespace photo::formats {

bool isRawExtension(const QString& e) {
    static const QStringList list{".dng", ".cr2", ".cr3", ".nef", ".nrw", ".arw", ".raf",
                                  ".orf", ".rw2", ".pef", ".srw", ".crw", ".erf", ".3fr",
                                  ".kdc", ".mrw", ".x3f", ".iiq", ".rwl"};
    return list.contains(e);
}

QByteArray sniff(const QByteArray& head) {
    // JPEG XL: a bare code stream or the ISO BMFF container with its own box.
    if (head.startsWith("\xff\x0a") ||
        head.startsWith(QByteArray("\0\0\0\x0cJXL \x0d\x0a\x87\x0a", 12)))
        return Jxl;
    if (head.size() < 16 || head.mid(4, 4) != "ftyp") return {};
    // The ftyp box: major brand, version, compatible brands.
    const quint32 boxSize = quint32(uchar(head[0])) << 24 | quint32(uchar(head[1])) << 16 |
                            quint32(uchar(head[2])) << 8 | quint32(uchar(head[3]));
    const qsizetype end = std::min<qsizetype>(head.size(), std::max<quint32>(boxSize, 16));
    QList<QByteArray> brands{head.mid(8, 4)};
    for (qsizetype at = 16; at + 4 <= end; at += 4)
        brands << head.mid(at, 4);
    for (const char* b : {"avif", "avis"})
        if (brands.contains(b)) return Avif;
    for (const char* b : {"heic", "heix", "heim", "heis", "hevc", "hevx", "mif1", "msf1"})
        if (brands.contains(b)) return Heif;
    return {};
}

QByteArray readAllOf(QIODevice* device, qint64 limit) {
    if (!device) return {};
    // Asked for no more than the device holds: a read reserves what it is asked for.
    if (!device->isSequential()) {
        const qint64 left = device->size() - device->pos();
        return left > limit || left <= 0 ? QByteArray() : device->read(left);
    }
    QByteArray all = device->readAll();
    return all.size() > limit ? QByteArray() : all;
}

QImage allocate(QSize size, QImage::Format format) {
    QImage img;
    if (!QImageIOHandler::allocateImage(size, format, &img)) return {};
    return img;
}

QImage oriented(const QImage& image, int o) {
    QTransform t;
    switch (o) {
    case 2:
        t.scale(-1, 1);
        break;
    case 3:
        t.rotate(180);
        break;
    case 4:
        t.scale(1, -1);
        break;
    case 5:
        t.rotate(90);
        t.scale(1, -1);
        break;
    case 6:
        t.rotate(90);
        break;
    case 7:
        t.rotate(-90);
        t.scale(1, -1);
        break;
    case 8:
        t.rotate(-90);
        break;
    default:
        return image;
    }
    return image.transformed(t);
}

} // namespace photo::formats

#include "picture_formats.moc"
