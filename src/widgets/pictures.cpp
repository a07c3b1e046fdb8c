#include "widgets/pictures.h"

#include <QImageReader>

namespace pictures {

QPixmap load(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

namespace {

// The HiDPI twin of a picture: "name@2x.png" beside "name.png", marked as
// drawn at twice the density.
QPixmap loadTwice(QString path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0) return {};
    QPixmap picture = load(path.insert(dot, QLatin1String("@2x")));
    picture.setDevicePixelRatio(2.0);
    return picture;
}

} // namespace

QIcon icon(const QString& path) {
    QIcon result;
    result.addPixmap(load(path));
    if (const QPixmap big = loadTwice(path); !big.isNull()) result.addPixmap(big);
    return result;
}

QPixmap cover(qreal devicePixelRatio) {
    const QString path = QStringLiteral(":/cover.png");
    return devicePixelRatio > 1.0 ? loadTwice(path) : load(path);
}

QIcon programIcon() {
    QIcon result;
    for (const char* size : {"48", "128", "256"})
        result.addPixmap(
            load(QStringLiteral(":/program/%1/org.kavelo.Kavelo.png").arg(QLatin1String(size))));
    return result;
}

} // namespace pictures
