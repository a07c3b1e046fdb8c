#include "records/record_io.h"

#include <cstring>

namespace records {

namespace {
template <typename T> T loadLE(const char* p) {
    using U = std::make_unsigned_t<T>;
    U v = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        v |= U(uint8_t(p[i])) << (8 * i);
    return T(v);
}

template <typename T> void storeLE(char* p, T value) {
    using U = std::make_unsigned_t<T>;
    U v = U(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        p[i] = char(uint8_t(v >> (8 * i)));
}

template <typename T> void appendLE(QByteArray& out, T value) {
    char buf[sizeof(T)];
    storeLE(buf, value);
    out.append(buf, qsizetype(sizeof(T)));
}
} // namespace

bool validPathBytes(int64_t byteCount, int maxUnits) {
    return byteCount >= 0 && byteCount % 2 == 0 && byteCount <= 2 * int64_t(maxUnits);
}

std::optional<int32_t> RecordReader::readInt32() {
    if (!has(4)) return std::nullopt;
    auto v = loadLE<int32_t>(m_data.data() + m_pos);
    m_pos += 4;
    return v;
}

std::optional<uint32_t> RecordReader::readUInt32() {
    if (!has(4)) return std::nullopt;
    auto v = loadLE<uint32_t>(m_data.data() + m_pos);
    m_pos += 4;
    return v;
}

std::optional<int64_t> RecordReader::readInt64() {
    if (!has(8)) return std::nullopt;
    auto v = loadLE<int64_t>(m_data.data() + m_pos);
    m_pos += 8;
    return v;
}

std::optional<uint8_t> RecordReader::readUInt8() {
    if (!has(1)) return std::nullopt;
    return uint8_t(m_data[m_pos++]);
}

std::optional<QByteArray> RecordReader::readBytes(qsizetype n) {
    if (!has(n)) return std::nullopt;
    QByteArray b(m_data.data() + m_pos, n);
    m_pos += n;
    return b;
}

std::optional<QString> RecordReader::readPathBytes(int32_t byteCount, int maxUnits) {
    if (!validPathBytes(byteCount, maxUnits) || !has(byteCount)) return std::nullopt;
    const qsizetype units = byteCount / 2;
    QString s(units, Qt::Uninitialized);
    const char* p = m_data.data() + m_pos;
    for (qsizetype i = 0; i < units; ++i)
        s[i] = QChar(loadLE<uint16_t>(p + 2 * i));
    m_pos += byteCount;
    return s;
}

std::optional<QString> RecordReader::readPath(int maxUnits) {
    const qsizetype start = m_pos;
    auto count = readInt32();
    if (!count) return std::nullopt;
    auto s = readPathBytes(*count, maxUnits);
    if (!s) m_pos = start;
    return s;
}

bool RecordReader::seek(qsizetype pos) {
    if (pos < 0 || pos > m_data.size()) return false;
    m_pos = pos;
    return true;
}

void RecordWriter::writeInt32(int32_t v) {
    appendLE(m_out, v);
}
void RecordWriter::writeUInt32(uint32_t v) {
    appendLE(m_out, v);
}
void RecordWriter::writeInt64(int64_t v) {
    appendLE(m_out, v);
}
void RecordWriter::writeUInt8(uint8_t v) {
    m_out.append(char(v));
}

bool RecordWriter::writePathBytes(const QString& path, int maxUnits) {
    if (path.size() > maxUnits) return false;
    m_out.reserve(m_out.size() + 2 * path.size());
    for (QChar c : path)
        appendLE(m_out, uint16_t(c.unicode()));
    return true;
}

bool RecordWriter::writePath(const QString& path, int maxUnits) {
    if (path.size() > maxUnits) return false;
    writeInt32(int32_t(2 * path.size()));
    return writePathBytes(path, maxUnits);
}

void putInt32(char* at, int32_t v) {
    storeLE(at, v);
}
int32_t getInt32(const char* at) {
    return loadLE<int32_t>(at);
}

} // namespace records
