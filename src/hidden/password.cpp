#include "hidden/password.h"

#include "records/record_io.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace hidden {

namespace {

constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;
constexpr int HashOffset = 8 + SaltBytes;
uint32_t g_testIterations = 0;

// The entry's first MaxPasswordChars characters as UTF-16LE bytes.
QByteArray entryBytes(const QString& entry) {
    const QStringView kept = QStringView(entry).left(MaxPasswordChars);
    QByteArray out(kept.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < kept.size(); ++i) {
        const char16_t u = kept[i].unicode();
        out[2 * i] = char(u & 0xFF);
        out[2 * i + 1] = char(u >> 8);
    }
    return out;
}

// Clears a buffer that held a password or its hash before it is freed.
struct Wiped {
    QByteArray bytes;
    ~Wiped() {
        if (!bytes.isEmpty()) OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    }
};

bool derive(const QByteArray& password, QByteArrayView salt, uint32_t iterations, char* out) {
    return PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                             reinterpret_cast<const unsigned char*>(salt.data()), int(salt.size()),
                             int(iterations), EVP_sha256(), HashBytes,
                             reinterpret_cast<unsigned char*>(out)) == 1;
}

bool startsWithZeroUnit(QByteArrayView file) {
    return file.size() >= 2 && file[0] == 0 && file[1] == 0;
}

} // namespace

uint32_t currentIterations() {
    return g_testIterations ? g_testIterations : DefaultIterations;
}

void setIterationsForTest(uint32_t iterations) {
    g_testIterations = iterations;
}

uint32_t verifierIterations(QByteArrayView file) {
    if (file.size() != VerifierBytes || !startsWithZeroUnit(file)) return 0;
    records::RecordReader r(file);
    r.seek(2);
    const auto version = r.readUInt8();
    const auto versionHigh = r.readUInt8();
    const auto iterations = r.readUInt32();
    if (!version || !versionHigh || !iterations) return 0;
    if ((*version | (*versionHigh << 8)) != VerifierVersion) return 0;
    if (*iterations == 0 || *iterations > MaxIterations) return 0;
    return *iterations;
}

QByteArray makeVerifier(const QString& entry) {
    records::RecordWriter w;
    w.writeUInt8(0);
    w.writeUInt8(0);
    w.writeUInt8(VerifierVersion & 0xFF);
    w.writeUInt8(VerifierVersion >> 8);
    w.writeUInt32(currentIterations());
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), SaltBytes) != 1) return {};
    w.writeBytes(salt);
    Wiped password{entryBytes(entry)};
    Wiped hash{QByteArray(HashBytes, '\0')};
    if (!derive(password.bytes, salt, currentIterations(), hash.bytes.data())) return {};
    w.writeBytes(hash.bytes);
    return w.take();
}

Check checkPassword(QByteArrayView file, const QString& entry) {
    Wiped password{entryBytes(entry)};
    if (file.isEmpty()) return {Verdict::Spoiled, false};
    // A verifier is written whole and is 56 bytes: one that starts like it and
    // is not it is a damaged verifier. Past the plain form's limit a file is
    // neither, and nothing says this program made it.
    if (startsWithZeroUnit(file) && file.size() <= MaxPlainFileBytes) {
        const uint32_t iterations = verifierIterations(file);
        if (!iterations) return {Verdict::Spoiled, false};
        Wiped hash{QByteArray(HashBytes, '\0')};
        if (!derive(password.bytes, file.sliced(8, SaltBytes), iterations, hash.bytes.data()))
            return {Verdict::NoMatch, false};
        const bool same =
            CRYPTO_memcmp(hash.bytes.constData(), file.data() + HashOffset, HashBytes) == 0;
        if (!same) return {Verdict::NoMatch, false};
        return {Verdict::Match, iterations < currentIterations()};
    }
    // The plain form: the code units themselves, an odd last byte ignored. A
    // file that holds no such form (one byte, or more than the longest) is a
    // file no entry opens, never a spoiled one: it may be the user's secret.
    const qsizetype units = file.size() / 2;
    if (units < 1 || units > MaxPasswordChars) return {Verdict::NoMatch, false};
    if (units * 2 != password.bytes.size()) return {Verdict::NoMatch, false};
    const bool same =
        CRYPTO_memcmp(password.bytes.constData(), file.data(), size_t(units * 2)) == 0;
    return {same ? Verdict::Match : Verdict::NoMatch, same};
}

} // namespace hidden
