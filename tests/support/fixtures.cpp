#include "support/fixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fixtures {

QString media(const QString& name) {
    return QStringLiteral(KAVELO_TEST_MEDIA_DIR "/") + name;
}

ProgramFolder::ProgramFolder()
    : m_previous(QDir::currentPath()), m_previousData(qgetenv("KAVELO_DATA_DIR")),
      m_hadData(qEnvironmentVariableIsSet("KAVELO_DATA_DIR")) {
    QDir::setCurrent(m_dir.path());
    qputenv("KAVELO_DATA_DIR", QFile::encodeName(m_dir.path()));
}

ProgramFolder::~ProgramFolder() {
    QDir::setCurrent(m_previous);
    if (m_hadData)
        qputenv("KAVELO_DATA_DIR", m_previousData);
    else
        qunsetenv("KAVELO_DATA_DIR");
}

QString writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return path;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString copyMedia(const QString& name, const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(media(name), path)) << path.toStdString();
    return path;
}

QString pathOfLength(const QString& base, int n, const QString& fileName) {
    QString p = base;
    while (n - p.size() - 1 > fileName.size()) {
        const int room = n - p.size() - 1 - fileName.size() - 1; // "/" + folder + "/" + file
        p += QLatin1Char('/') + QString(qBound(1, room, 200), QLatin1Char('d'));
    }
    p += QLatin1Char('/') + fileName;
    EXPECT_EQ(p.size(), n);
    return p;
}

QString bombPicture(const QString& path, const char* format, int width, int height) {
    QByteArray bytes;
    auto put16be = [&](int at, int v) {
        bytes[at] = char((v >> 8) & 0xff);
        bytes[at + 1] = char(v & 0xff);
    };
    if (QByteArray(format) == "jpeg") {
        QImage small(16, 16, QImage::Format_RGB32);
        small.fill(Qt::darkGreen);
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        EXPECT_TRUE(small.save(&buf, "JPEG"));
        const qsizetype sof = bytes.indexOf(QByteArray("\xff\xc0", 2));
        EXPECT_GT(sof, 0);
        put16be(int(sof) + 5, height);
        put16be(int(sof) + 7, width);
    } else if (QByteArray(format) == "png") {
        // 1-bit grey, every row the same black one: the deflated rows stay small.
        auto crc = [](const QByteArray& d) {
            quint32 c = 0xffffffffu;
            for (char ch : d) {
                c ^= quint8(ch);
                for (int k = 0; k < 8; ++k)
                    c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
            }
            return c ^ 0xffffffffu;
        };
        auto be32 = [](quint32 v) {
            QByteArray b(4, '\0');
            for (int i = 0; i < 4; ++i)
                b[i] = char((v >> (24 - 8 * i)) & 0xff);
            return b;
        };
        auto chunk = [&](const char* type, const QByteArray& data) {
            const QByteArray body = QByteArray(type) + data;
            bytes += be32(quint32(data.size())) + body + be32(crc(body));
        };
        const qsizetype row = 1 + (qsizetype(width) + 7) / 8;
        const QByteArray rows(row * height, '\0'); // filter 0, all bits black
        bytes = QByteArray("\x89PNG\r\n\x1a\n", 8);
        chunk("IHDR", be32(quint32(width)) + be32(quint32(height)) + QByteArray("\x01\0\0\0\0", 5));
        chunk("IDAT", qCompress(rows, 9).mid(4));
        chunk("IEND", {});
    } else if (QByteArray(format) == "gif") {
        // GifBombFrames images of one pixel each on a width x height canvas;
        // a reader makes every frame the whole canvas.
        auto put16 = [&](int v) {
            bytes += char(v & 0xff);
            bytes += char((v >> 8) & 0xff);
        };
        bytes = "GIF89a";
        put16(width);
        put16(height);
        bytes += QByteArray("\0\0\0", 3); // no global colour table
        for (int i = 0; i < GifBombFrames; ++i) {
            bytes += QByteArray("\x21\xf9\x04\x00\x01\x00\x00\x00", 8); // 10 ms a frame
            bytes += ',';
            put16(0);
            put16(0);
            put16(1);
            put16(1);
            bytes += char(0x80);                               // a local table of 2 colours
            bytes += QByteArray("\0\0\0\xff\xff\xff", 6);
            bytes += QByteArray("\x02\x02\x44\x01\x00", 5); // LZW: clear, 0, end
        }
        bytes += ';';
    } else {
        // An 8-bit grey TIFF in deflated strips of 100 rows; every strip is the
        // same few bytes of zeros, so the file stays small and decodes whole.
        const int rowsPerStrip = 100;
        const int strips = (height + rowsPerStrip - 1) / rowsPerStrip;
        const QByteArray strip =
            qCompress(QByteArray(qsizetype(width) * rowsPerStrip, '\0')).mid(4);
        auto put16 = [&](int v) {
            bytes += char(v & 0xff);
            bytes += char((v >> 8) & 0xff);
        };
        auto put32 = [&](quint32 v) {
            for (int i = 0; i < 4; ++i)
                bytes += char((v >> (8 * i)) & 0xff);
        };
        const int entries = 9;
        const quint32 arrays = 8 + 2 + entries * 12 + 4;
        const quint32 offsets = arrays, counts = arrays + 4 * strips;
        const quint32 data = counts + 4 * strips;
        bytes += "II";
        put16(42);
        put32(8);
        put16(entries);
        auto entry = [&](int tag, int type, quint32 count, quint32 value) {
            put16(tag);
            put16(type);
            put32(count);
            put32(value);
        };
        entry(256, 4, 1, quint32(width));
        entry(257, 4, 1, quint32(height));
        entry(258, 3, 1, 8); // bits per sample
        entry(259, 3, 1, 8); // deflate
        entry(262, 3, 1, 1); // black is zero
        entry(273, 4, strips, offsets);
        entry(277, 3, 1, 1); // samples per pixel
        entry(278, 4, 1, rowsPerStrip);
        entry(279, 4, strips, counts);
        put32(0);
        for (int i = 0; i < strips; ++i)
            put32(data);
        for (int i = 0; i < strips; ++i)
            put32(quint32(strip.size()));
        bytes += strip;
    }
    return writeFile(path, bytes);
}

QString makeFifo(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
    return path;
}

RawNames::~RawNames() {
    for (const QByteArray& path : m_paths)
        ::unlink(path.constData());
}

QByteArray RawNames::fifo(const QString& folder, const QByteArray& name) {
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    EXPECT_EQ(::mkfifo(path.constData(), 0600), 0) << path.toStdString();
    m_paths << path;
    return path;
}

QByteArray RawNames::write(const QString& folder, const QByteArray& name, const QByteArray& bytes) {
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    m_paths << path;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    EXPECT_GE(fd, 0) << path.toStdString();
    if (fd < 0) return path;
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        EXPECT_GT(n, 0) << path.toStdString();
        if (n <= 0) break;
        done += n;
    }
    ::close(fd);
    return path;
}

} // namespace fixtures
