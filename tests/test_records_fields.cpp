// Field reader and writer of the record files: round trips, the exact byte
// layout, and broken fields that must come back as errors without reading on.
#include "records/record_io.h"

#include <gtest/gtest.h>

using records::RecordReader;
using records::RecordWriter;

TEST(RecordFields, RoundTripAndLittleEndianLayout) {
    RecordWriter w;
    w.writeUInt32(0x674B6EE9u);
    w.writeInt32(-2);
    w.writeInt64(0x0102030405060708LL);
    w.writeUInt8(0x31);
    ASSERT_TRUE(w.writePath(QStringLiteral("C:/Ж")));
    const QByteArray expected = QByteArray::fromHex("e96e4b67"
                                                    "feffffff"
                                                    "0807060504030201"
                                                    "31"
                                                    "08000000"
                                                    "43003a002f001604");
    EXPECT_EQ(w.data().toHex(), expected.toHex());

    RecordReader r(w.data());
    EXPECT_EQ(r.readUInt32(), 0x674B6EE9u);
    EXPECT_EQ(r.readInt32(), -2);
    EXPECT_EQ(r.readInt64(), 0x0102030405060708LL);
    EXPECT_EQ(r.readUInt8(), 0x31);
    EXPECT_EQ(r.readPath(), QStringLiteral("C:/Ж"));
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(r.readUInt8(), std::nullopt);
}

TEST(RecordFields, PathOfExactlyThousandUnitsIsKeptAndOneMoreRefused) {
    const QString longest(1000, QChar(u'я'));
    RecordWriter w;
    ASSERT_TRUE(w.writePath(longest));
    EXPECT_EQ(w.data().size(), 4 + 2000);
    EXPECT_EQ(RecordReader(w.data()).readPath(), longest);

    RecordWriter tooLong;
    EXPECT_FALSE(tooLong.writePath(longest + u'x'));
    EXPECT_TRUE(tooLong.data().isEmpty());
}

TEST(RecordFields, EmptyPath) {
    RecordWriter w;
    w.writePath({});
    EXPECT_EQ(RecordReader(w.data()).readPath(), QString());
}

// Broken path fields: each is refused and the reader stays where it was.
TEST(RecordFields, BrokenPathFieldsAreRefused) {
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    auto count = [](int32_t n) {
        RecordWriter w;
        w.writeInt32(n);
        return w.take();
    };
    const QByteArray twentyBytes(20, 'a');
    const Case cases[] = {
        {"no count at all", QByteArray()},
        {"count cut short", QByteArray::fromHex("0400")},
        {"units cut short", count(10) + QByteArray(8, 'a')},
        {"odd byte count", count(3) + QByteArray(4, 'a')},
        {"count over 1000 units", count(2002) + QByteArray(2002, 'a')},
        {"negative count", count(-2) + twentyBytes},
        {"most negative count", count(INT32_MIN) + twentyBytes},
        {"huge count", count(INT32_MAX - 1) + twentyBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordReader r(c.bytes);
        EXPECT_EQ(r.readPath(), std::nullopt);
        EXPECT_EQ(r.position(), 0);
    }
}

TEST(RecordFields, TruncatedNumbersAreRefusedWithoutMoving) {
    const QByteArray three = QByteArray::fromHex("010203");
    RecordReader r(three);
    EXPECT_EQ(r.readInt32(), std::nullopt);
    EXPECT_EQ(r.readUInt32(), std::nullopt);
    EXPECT_EQ(r.readInt64(), std::nullopt);
    EXPECT_EQ(r.readBytes(4), std::nullopt);
    EXPECT_EQ(r.readBytes(-1), std::nullopt);
    EXPECT_EQ(r.position(), 0);
    EXPECT_EQ(r.readBytes(3), three);
    EXPECT_FALSE(r.seek(4));
    EXPECT_TRUE(r.seek(1));
    EXPECT_EQ(r.readUInt8(), 2);
}

TEST(RecordFields, PathBytesWithCountFromATable) {
    RecordWriter w;
    w.writePathBytes(QStringLiteral("ab"));
    RecordReader r(w.data());
    EXPECT_EQ(r.readPathBytes(6), std::nullopt); // more than remain
    EXPECT_EQ(r.readPathBytes(3), std::nullopt); // odd
    EXPECT_EQ(r.readPathBytes(4), QStringLiteral("ab"));
}
