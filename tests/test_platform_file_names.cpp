// File names kept as the file system's bytes: the name codec and the checks on
// encoded names.
#include "platform/file_names.h"
#include "platform/locations.h"

#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::decodeFileName;
using platform::encodeFileName;

namespace {
QString units(std::initializer_list<char16_t> cs) {
    QString s;
    for (char16_t c : cs)
        s += QChar(c);
    return s;
}
} // namespace

TEST(FileNames, DecodesAndEncodesBackEveryByte) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {"ascii", "clip.mp4", QStringLiteral("clip.mp4")},
        {"utf-8", "\xd0\xa4\xe6\x98\xa0 \xf0\x9f\x8e\xac.jpg",
         QString::fromUtf8("Ф映 \xf0\x9f\x8e\xac.jpg")},
        {"byte order mark kept",
         "\xef\xbb\xbf"
         "a",
         units({0xFEFF, 'a'})},
        {"invalid byte",
         "a\xff"
         "b.mp4",
         units({'a', 0xDCFF, 'b', '.', 'm', 'p', '4'})},
        {"latin-1 name", "caf\xe9", units({'c', 'a', 'f', 0xDCE9})},
        {"lone continuation", "\x80x", units({0xDC80, 'x'})},
        {"overlong slash", "\xc0\xaf", units({0xDCC0, 0xDCAF})},
        {"overlong three bytes", "\xe0\x80\xaf", units({0xDCE0, 0xDC80, 0xDCAF})},
        {"truncated at end", "ab\xe6\x98", units({'a', 'b', 0xDCE6, 0xDC98})},
        {"truncated before ascii", "\xe6\x98z", units({0xDCE6, 0xDC98, 'z'})},
        {"encoded surrogate", "\xed\xa0\x80", units({0xDCED, 0xDCA0, 0xDC80})},
        {"above U+10FFFF", "\xf4\x90\x80\x80", units({0xDCF4, 0xDC90, 0xDC80, 0xDC80})},
        {"bad after good", "\xc3\xa9\xfe", units({0xE9, 0xDCFE})},
        {"empty", "", QString()},
    };
    for (const Case& c : cases) {
        const QString text = decodeFileName(c.bytes);
        EXPECT_EQ(text, c.text) << c.what;
        EXPECT_EQ(encodeFileName(text), c.bytes) << c.what;
        // Qt drops a leading U+FEFF; everything else valid decodes as Qt does.
        if (c.bytes.isValidUtf8() && !c.bytes.startsWith("\xef\xbb\xbf")) {
            EXPECT_EQ(text, QFile::decodeName(c.bytes)) << c.what;
            EXPECT_EQ(encodeFileName(text), QFile::encodeName(text)) << c.what;
        }
    }
    // Every single byte and every pair of bytes comes back unchanged.
    for (int a = 1; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            QByteArray bytes(1, char(a));
            if (b) bytes += char(b);
            ASSERT_EQ(encodeFileName(decodeFileName(bytes)), bytes) << a << ' ' << b;
        }
    }
}

TEST(FileNames, TextFromElsewhereEncodesAsUtf8) {
    // A character above U+FFFF is a surrogate pair whose low half lies in the
    // range of the raw bytes: it stays a character.
    const QString pair = QString::fromUtf8("\xf0\x90\x8f\x80"); // U+103C0: D800 DFC0
    EXPECT_EQ(encodeFileName(pair), QByteArray("\xf0\x90\x8f\x80"));
    const QString pairInRange = QString::fromUcs4(U"\U00010080"); // D800 DC80
    ASSERT_EQ(pairInRange.size(), 2);
    EXPECT_EQ(encodeFileName(pairInRange), QFile::encodeName(pairInRange));
    // A lone surrogate of the raw range is that byte; any other lone surrogate
    // goes as Qt writes it.
    EXPECT_EQ(encodeFileName(units({'x', 0xDCFF})), QByteArray("x\xff"));
    EXPECT_EQ(encodeFileName(units({0xD800, 'y'})), QFile::encodeName(units({0xD800, 'y'})));
    EXPECT_EQ(encodeFileName(units({0xDC7F})), QFile::encodeName(units({0xDC7F})));
}

TEST(FileNames, ReachesFilesWhoseNamesAreNotUtf8) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray raw = folder + "/film\xff.mp4";
    const int w = ::open(raw.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(w, 0);
    ASSERT_EQ(::write(w, "data", 4), 4);
    ::close(w);
    ASSERT_EQ(::mkfifo((folder + "/pipe\xfe").constData(), 0600), 0);

    const QString name = decodeFileName(raw);
    EXPECT_FALSE(QFile::exists(name)) << "Qt's own decoding loses the byte";
    EXPECT_FALSE(QFile::exists(QFile::decodeName(raw)));
    EXPECT_TRUE(platform::fileExists(name));
    EXPECT_TRUE(platform::isRegularFile(name));
    const int fd = platform::openForReading(name);
    ASSERT_GE(fd, 0);
    char buf[8] = {};
    EXPECT_EQ(::read(fd, buf, sizeof buf), 4);
    ::close(fd);

    const QString pipe = decodeFileName(folder + "/pipe\xfe");
    EXPECT_TRUE(platform::fileExists(pipe));
    EXPECT_FALSE(platform::isRegularFile(pipe));
    const QString lossy = QFile::decodeName(raw); // U+FFFD in place of the byte
    EXPECT_FALSE(platform::fileExists(lossy));
    EXPECT_LT(platform::openForReading(lossy), 0);
    EXPECT_FALSE(platform::fileExists({}));
    // QTemporaryDir cannot remove what Qt cannot name.
    ::unlink(raw.constData());
    ::unlink((folder + "/pipe\xfe").constData());
}

// The escapes of a file:// address are the name's bytes; a NUL among them
// would end the name early and name another file, so such a name is none.
TEST(FileNames, EscapedNamesOfAddresses) {
    struct Case {
        const char* escaped;
        QByteArray bytes; // empty: no name
    } cases[] = {
        {"/films/Caf%C3%A9.mp4", "/films/Caf\xc3\xa9.mp4"},
        {"/films/caf%E9.mp4", "/films/caf\xe9.mp4"}, // not UTF-8: the byte as it is
        {"/x/a%p0.mp4", "/x/a%p0.mp4"},              // no escape: kept
        {"/x/50%", "/x/50%"},
        {"/x/a%4", "/x/a%4"},
        {"/x/a%00b.mp4", ""},
        {"/x/a%00", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escaped);
        const QString name = platform::unescapeFileName(QString::fromLatin1(c.escaped));
        EXPECT_EQ(platform::encodeFileName(name), c.bytes);
    }
}
