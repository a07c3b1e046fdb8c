#include "widgets/pictures.h"

#include <QImageReader>

namespace pictures {

QPixmap load(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon icon(const QString& path) {
    QIcon result;
    result.addPixmap(load(path));
    QString twice = path;
    if (const qsizetype dot = twice.lastIndexOf(QLatin1Char('.')); dot > 0) {
        QPixmap big = load(twice.insert(dot, QLatin1String("@2x")));
        big.setDevicePixelRatio(2.0);
        if (!big.isNull()) result.addPixmap(big);
    }
    return result;
}

QPixmap cover(qreal devicePixelRatio) {
    const bool hiDpi = devicePixelRatio > 1.0;
    QPixmap picture =
        load(hiDpi ? QStringLiteral(":/cover@2x.png") : QStringLiteral(":/cover.png"));
    picture.setDevicePixelRatio(hiDpi ? 2.0 : 1.0);
    return picture;
}

QIcon programIcon() {
    QIcon result;
    for (const char* size : {"48", "128", "256"})
        result.addPixmap(
            load(QStringLiteral(":/program/%1/org.kavelo.Kavelo.png").arg(QLatin1String(size))));
    return result;
}

} // namespace pictures
