#pragma once
// Little-endian field access for the program's binary record files.
//
// RecordReader walks a byte span; every read checks the bytes that remain
// before it touches or allocates anything, and a field that does not fit (or
// a path whose byte count is negative, odd or over the limit) yields nullopt
// and leaves the read position where it was. RecordWriter appends fields.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>

namespace records {

// A path field holds at most this many UTF-16 code units.
inline constexpr int MaxPathUnits = 1000;

class RecordReader {
public:
    explicit RecordReader(QByteArrayView data) : m_data(data) {}

    std::optional<int32_t> readInt32();
    std::optional<uint32_t> readUInt32();
    std::optional<int64_t> readInt64();
    std::optional<uint8_t> readUInt8();
    // Exactly n raw bytes; nullopt when n is negative or more than remain.
    std::optional<QByteArray> readBytes(qsizetype n);
    // A path field: an int32 byte count, then that many bytes of UTF-16LE code units.
    std::optional<QString> readPath(int maxUnits = MaxPathUnits);
    // The code units of a path whose byte count was stored elsewhere (a table
    // of counts ahead of the paths). The count is validated as in readPath.
    std::optional<QString> readPathBytes(int32_t byteCount, int maxUnits = MaxPathUnits);

    qsizetype position() const { return m_pos; }
    qsizetype remaining() const { return m_data.size() - m_pos; }
    bool atEnd() const { return m_pos >= m_data.size(); }
    // Moves to an absolute offset inside the span (the end included).
    bool seek(qsizetype pos);

private:
    bool has(qsizetype n) const { return n >= 0 && n <= remaining(); }
    QByteArrayView m_data;
    qsizetype m_pos = 0;
};

// True when a byte count is a valid path length: even, 0..2*maxUnits.
bool validPathBytes(int64_t byteCount, int maxUnits = MaxPathUnits);

class RecordWriter {
public:
    RecordWriter() = default;

    void writeInt32(int32_t v);
    void writeUInt32(uint32_t v);
    void writeInt64(int64_t v);
    void writeUInt8(uint8_t v);
    void writeBytes(QByteArrayView b) { m_out.append(b); }
    // Byte count then code units. False (and nothing written) for a path over maxUnits.
    bool writePath(const QString& path, int maxUnits = MaxPathUnits);
    // The code units only, for layouts that keep the counts in a table.
    bool writePathBytes(const QString& path, int maxUnits = MaxPathUnits);

    const QByteArray& data() const { return m_out; }
    QByteArray take() { return std::move(m_out); }

private:
    QByteArray m_out;
};

// Fixed-position helpers for patching a field inside a buffer.
void putInt32(char* at, int32_t v);
int32_t getInt32(const char* at);

} // namespace records
