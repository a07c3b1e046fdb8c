#pragma once
// The hidden list's password file holds a verifier, never the password:
//
//   offset size field
//   0      2    0x0000 (no typed password starts with it, so a verifier is
//               never taken for the plain form below)
//   2      2    format version, 1
//   4      4    PBKDF2-HMAC-SHA-256 iteration count
//   8      16   random salt
//   24     32   hash of the entry's UTF-16LE bytes
//
// all little-endian, 56 bytes. Files of earlier builds may hold the plain
// form: the password's UTF-16LE code units and nothing else (a trailing odd
// byte is ignored); it is accepted and rewritten as a verifier after a match.
// Only an empty file, or one of at most MaxPlainFileBytes that starts with
// 0x0000 and is not a verifier (a damaged one), is spoiled and may be
// deleted; any other file that no entry matches (one byte, longer than the
// plain form) is only a password that is not correct.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace hidden {

// Only the first this many characters of an entry count.
inline constexpr int MaxPasswordChars = 1000;
// The cost of a new verifier. Verifiers with fewer iterations are rewritten
// with this cost after the next successful check.
inline constexpr uint32_t DefaultIterations = 600000;
// The largest cost a verifier may declare: a check then takes at most about a
// second longer than one at DefaultIterations (PBKDF2-HMAC-SHA-256 ran 4.3
// million iterations a second of CPU time on the development machine, and
// 1.9 million a second of waiting on a busy one). A larger count is a spoiled
// file, never a long wait.
inline constexpr uint32_t MaxIterations = 2'500'000;
inline constexpr int VerifierBytes = 56;
// The longest plain form: MaxPasswordChars code units and an odd byte.
inline constexpr int MaxPlainFileBytes = 2 * MaxPasswordChars + 1;
inline constexpr uint16_t VerifierVersion = 1;

// The cost given to new verifiers: DefaultIterations unless a test lowered it.
uint32_t currentIterations();
// Tests only: hashing 600 000 times per check would make the suite slow.
// 0 goes back to DefaultIterations.
void setIterationsForTest(uint32_t iterations);

enum class Verdict { Match, NoMatch, Spoiled };

struct Check {
    Verdict verdict = Verdict::Spoiled;
    bool upgrade = false; // matched a plain form or a cheaper verifier: rewrite it
};

// A new verifier of entry (its first MaxPasswordChars characters) with a
// fresh salt at the current cost. Empty when the random source fails.
QByteArray makeVerifier(const QString& entry);

// Checks entry against the password file's bytes. Spoiled: an empty file or
// a damaged verifier (see above); every other mismatch is NoMatch.
Check checkPassword(QByteArrayView file, const QString& entry);

// The iteration count of a well-formed verifier, or 0 when bytes is none.
uint32_t verifierIterations(QByteArrayView file);

} // namespace hidden
