// The hidden list's storage: the password verifier, the list file and its
// lines, and bringing listed items in line with the list.
#include "hidden/hidden_list_file.h"
#include "hidden/hidden_state.h"
#include "hidden/password.h"
#include "hidden/reconcile.h"
#include "records/record_io.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <openssl/evp.h>

using namespace hidden;

namespace {

// Copies the string's UTF-16 units in the machine's byte order, two bytes each and without a
// terminator: "pass" gives 8 bytes.
QByteArray utf16(const QString& s) {
    return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

// A low iteration count keeps the many derivations quick. The setting outlives the fixture object,
// so TearDown sets it back to 0 and the 1000 does not reach later tests.
class Verifier : public ::testing::Test {
protected:
    void SetUp() override { setIterationsForTest(1000); }
    void TearDown() override { setIterationsForTest(0); }
};

} // namespace

// The layout is 56 bytes: a marker in 0 to 3, the iteration count in 4 to 7, the salt in 8 to 23
// and the hash in 24 to 55.
TEST_F(Verifier, LayoutIsPbkdf2OfTheUtf16Entry) {
    const QByteArray v = makeVerifier("Paßwort");
    ASSERT_EQ(v.size(), VerifierBytes);
    // The length is given because the literal holds NUL bytes, at which it would otherwise end.
    EXPECT_EQ(v.left(4), QByteArray("\0\0\1\0", 4));
    EXPECT_EQ(records::getInt32(v.constData() + 4), 1000);
    EXPECT_EQ(verifierIterations(v), 1000u);
    unsigned char hash[32];
    const QByteArray pw = utf16("Paßwort");
    // The hash is derived again directly with OpenSSL, from the salt and count stored in the
    // verifier. A change of digest, text encoding or offsets therefore shows here, even if making
    // and checking still agree with each other.
    ASSERT_EQ(PKCS5_PBKDF2_HMAC(pw.constData(), int(pw.size()),
                                reinterpret_cast<const unsigned char*>(v.constData() + 8), 16, 1000,
                                EVP_sha256(), 32, hash),
              1);
    EXPECT_EQ(v.mid(24), QByteArray(reinterpret_cast<const char*>(hash), 32));
    EXPECT_NE(makeVerifier("Paßwort").mid(8, 16), v.mid(8, 16)) << "a fresh salt each time";
    EXPECT_EQ(DefaultIterations, 600000u);
    // Files of earlier builds carry the default count; the cap leaves it room.
    EXPECT_LE(2 * DefaultIterations, MaxIterations);
    // The cap itself is still a valid count; the table below has the first one past it.
    QByteArray atCap = v;
    records::putInt32(atCap.data() + 4, int32_t(MaxIterations));
    EXPECT_EQ(verifierIterations(atCap), MaxIterations);
}

TEST_F(Verifier, ChecksTable) {
    // Only the first 1000 characters of a password count, so the 200 at the end make no
    // difference: 1000 times "k" and then "other" matches, 999 times "k" does not.
    const QString long1200 = QString(1000, 'k') + QString(200, 'x');
    const QByteArray stored = makeVerifier("secret");
    const QByteArray storedLong = makeVerifier(long1200);
    QByteArray badVersion = stored;
    // Byte 2 holds the 1 of the marker, so this is a verifier with another version number.
    badVersion[2] = 2;
    QByteArray noIterations = stored;
    records::putInt32(noIterations.data() + 4, 0);
    QByteArray hugeIterations = stored;
    // Still within a signed 32-bit integer, so it must be refused for its size and not for being
    // negative.
    records::putInt32(hugeIterations.data() + 4, 2000000000);
    // The largest count earlier builds took would hold the window for seconds.
    QByteArray overCap = stored;
    records::putInt32(overCap.data() + 4, int32_t(MaxIterations + 1));
    QByteArray earlierLimit = stored;
    records::putInt32(earlierLimit.data() + 4, 10'000'000);

    // Files come in two forms: the verifier, and the plain form, which is the password's bare
    // UTF-16 units. A match on the plain form asks for an upgrade. A file that begins with a zero
    // unit is taken for a verifier and is Spoiled if its length, version or count is wrong, but
    // past the plain form's size limit even zeros are only NoMatch.
    struct Case {
        const char* name;
        QByteArray file;
        QString entry;
        Verdict verdict;
        bool upgrade;
    } cases[] = {
        {"right", stored, "secret", Verdict::Match, false},
        {"wrong", stored, "Secret", Verdict::NoMatch, false},
        {"longer", stored, "secret1", Verdict::NoMatch, false},
        {"first 1000 of 1200 count", storedLong, QString(1000, 'k') + "other", Verdict::Match,
         false},
        {"999 do not", storedLong, QString(999, 'k'), Verdict::NoMatch, false},
        {"plain form", utf16("pass"), "pass", Verdict::Match, true},
        {"plain form and an odd byte", utf16("pass") + "x", "pass", Verdict::Match, true},
        {"plain form, wrong", utf16("pass"), "pasS", Verdict::NoMatch, false},
        {"plain form, shorter entry", utf16("pass"), "pas", Verdict::NoMatch, false},
        {"plain form of 1000 and a longer entry", utf16(QString(1000, 'p')),
         QString(1000, 'p') + "q", Verdict::Match, true},
        {"empty file", {}, "pass", Verdict::Spoiled, false},
        // Files no entry opens, yet nothing says they are a damaged verifier.
        {"one byte", "p", "p", Verdict::NoMatch, false},
        {"one zero byte", QByteArray(1, '\0'), "p", Verdict::NoMatch, false},
        {"plain form over 1000", utf16(QString(1001, 'p')), "p", Verdict::NoMatch, false},
        {"plain form over 1000, entry of its first 1000", utf16(QString(1001, 'p')),
         QString(1000, 'p'), Verdict::NoMatch, false},
        {"zeros past the plain form", QByteArray(MaxPlainFileBytes + 1, '\0'), "secret",
         Verdict::NoMatch, false},
        {"verifier cut short", stored.left(55), "secret", Verdict::Spoiled, false},
        {"verifier too long", stored + '\0', "secret", Verdict::Spoiled, false},
        {"zero unit alone", QByteArray(2, '\0'), "secret", Verdict::Spoiled, false},
        {"unknown version", badVersion, "secret", Verdict::Spoiled, false},
        {"no iterations", noIterations, "secret", Verdict::Spoiled, false},
        {"absurd iterations", hugeIterations, "secret", Verdict::Spoiled, false},
        {"one over the cap", overCap, "secret", Verdict::Spoiled, false},
        {"earlier builds' limit", earlierLimit, "secret", Verdict::Spoiled, false},
    };
    for (const Case& c : cases) {
        const Check r = checkPassword(c.file, c.entry);
        EXPECT_EQ(r.verdict, c.verdict) << c.name;
        EXPECT_EQ(r.upgrade, c.upgrade) << c.name;
    }
}

// The count is stored in each verifier when it is made, so changing the setting afterwards leaves
// "old" at 500 and checkable.
TEST_F(Verifier, CheaperVerifierAsksForTheCurrentCost) {
    setIterationsForTest(500);
    const QByteArray old = makeVerifier("pw");
    EXPECT_EQ(verifierIterations(old), 500u);
    setIterationsForTest(1000);
    EXPECT_EQ(checkPassword(old, "pw").verdict, Verdict::Match);
    EXPECT_TRUE(checkPassword(old, "pw").upgrade);
    // A wrong entry never asks for an upgrade, however cheap the verifier: there is no proven
    // password to make a new one from.
    EXPECT_FALSE(checkPassword(old, "px").upgrade);
    // A dearer one than the current cost stays.
    setIterationsForTest(2000);
    const QByteArray dear = makeVerifier("pw");
    setIterationsForTest(1000);
    EXPECT_FALSE(checkPassword(dear, "pw").upgrade);
}

// A line is a path followed by an ending of 18 characters. The 4th tells the kind, "O" for a
// folder and "I" for a file. The 16th tells hidden, and the letter depends on the kind: "E" in "
// FOLDER IS LATENT", "T" in "  FILE IS LATENT  ". A line shorter than the ending is all path, of
// unknown kind.
TEST(HiddenLines, EndingsParseAndRoundTrip) {
    struct Case {
        QString line;
        QString path;
        Kind kind;
        bool hidden;
    } cases[] = {
        {"/a/b  FOLDER          ", "/a/b", Kind::Folder, false},
        {"/a/b  FILE            ", "/a/b", Kind::File, false},
        {"/a/b  FOLDER IS LATENT", "/a/b", Kind::Folder, true},
        {"/a/b  FILE IS LATENT  ", "/a/b", Kind::File, true},
        {"/x  FXLE IS LATENT  ", "/x", Kind::Unknown, false},
        {"  FILE IS LATENT  ", "", Kind::File, true},
        {"short", "short", Kind::Unknown, false},
        // Only the 4th and the 16th characters of the ending count.
        {"/a  FOxxxxxxxxxxxExx", "/a", Kind::Folder, true},
        {"/a  FIxxxxxxxxxxxExx", "/a", Kind::File, false},
        {"/a  FIxxxxxxxxxxxTxx", "/a", Kind::File, true},
        {"/a  FOxxxxxxxxxxxTxx", "/a", Kind::Folder, false},
    };
    for (const Case& c : cases) {
        const ListLine l = parseLine(c.line);
        EXPECT_EQ(l.path, c.path) << c.line.toStdString();
        EXPECT_EQ(l.kind, c.kind) << c.line.toStdString();
        EXPECT_EQ(l.hidden, c.hidden) << c.line.toStdString();
        // Only lines with a regular ending can be rebuilt exactly; the rows padded with "x" parse,
        // but makeLine would write the standard wording.
        if (c.kind != Kind::Unknown && c.line.endsWith(ending(c.kind, c.hidden))) {
            EXPECT_EQ(makeLine(c.path, c.kind, c.hidden), c.line);
        }
    }
    // The parser cuts a fixed length off the end of the line, so all four endings must be equally
    // long.
    for (Kind k : {Kind::File, Kind::Folder})
        for (bool h : {false, true})
            EXPECT_EQ(ending(k, h).size(), EndingChars);
}

TEST(HiddenListFile, RoundTripAndReaderEdgeCases) {
    const QStringList lines{"/films/a b.mkv  FILE IS LATENT  ", "/фото  FOLDER          "};
    const QByteArray bytes = encodeListFile(321, lines);
    EXPECT_EQ(records::getInt32(bytes.constData()), 321);
    // After the four bytes of the width comes UTF-16 text, with CR LF after every line, the last
    // one included.
    EXPECT_EQ(bytes.mid(4), utf16(lines[0] + "\r\n" + lines[1] + "\r\n"));
    const ListFile back = decodeListFile(bytes);
    EXPECT_EQ(back.state, ReadState::Loaded);
    EXPECT_EQ(back.width, 321);
    EXPECT_EQ(back.lines, lines);
    EXPECT_EQ(back.text, joinListText(lines));

    // Builds files with raw text, so that the cases can hold stray line breaks, NULs and odd
    // lengths that encodeListFile would not write from plain lines.
    auto file = [](int32_t width, const QByteArray& text) {
        records::RecordWriter w;
        w.writeInt32(width);
        w.writeBytes(text);
        return w.take();
    };
    // The smallest file that loads has 6 bytes, the width and one UTF-16 unit; with 5 it counts as
    // absent. A break at the very end adds no empty line. The "over 16 MiB" row passes the limit
    // by the 4 bytes of the width, since its text alone already has MaxListFileBytes.
    struct Case {
        const char* name;
        QByteArray bytes;
        ReadState state;
        QStringList lines;
    } cases[] = {
        {"nothing", {}, ReadState::Absent, {}},
        {"5 bytes", file(7, "a"), ReadState::Absent, {}},
        {"6 bytes", file(7, utf16("a")), ReadState::Loaded, {"a"}},
        {"lone CR, lone LF, CR LF",
         file(0, utf16("a\rb\nc\r\nd")),
         ReadState::Loaded,
         {"a", "b", "c", "d"}},
        {"LF CR is two breaks", file(0, utf16("a\n\rb\r\n")), ReadState::Loaded, {"a", "", "b"}},
        {"NUL ends the text",
         file(0, utf16("a\r\nb") + QByteArray(2, '\0') + utf16("\r\nc\r\n")),
         ReadState::Loaded,
         {"a", "b"}},
        {"odd last byte ignored", file(0, utf16("ab") + "c"), ReadState::Loaded, {"ab"}},
        {"negative width", file(-1, utf16("a\r\n")), ReadState::Loaded, {"a"}},
        {"over 16 MiB", file(0, QByteArray(MaxListFileBytes, 'a')), ReadState::Damaged, {}},
    };
    for (const Case& c : cases) {
        const ListFile r = decodeListFile(c.bytes);
        EXPECT_EQ(r.state, c.state) << c.name;
        EXPECT_EQ(r.lines, c.lines) << c.name;
    }
    // The text is cut at the NUL as well, not just the list of lines.
    EXPECT_EQ(decodeListFile(file(0, utf16("a") + QByteArray(2, '\0') + utf16("b"))).text, "a");
    // A negative width is the stored signed value, not a damaged list.
    EXPECT_EQ(decodeListFile(file(-7, utf16("a\r\n"))).width, -7);
    EXPECT_EQ(decodeListFile(file(INT32_MIN, utf16("a\r\n"))).width, INT32_MIN);
}

TEST(HiddenReconcile, LinesTable) {
    QTemporaryDir dir;
    const QString shownFile = fixtures::writeFile(dir.filePath("shown.mp4"), "x");
    const QString hiddenFile = fixtures::writeFile(dir.filePath("hidden.jpg"), "x");
    const QString wantsHidden = fixtures::writeFile(dir.filePath("wants hidden.mp4"), "x");
    const QString wantsShown = fixtures::writeFile(dir.filePath("wants shown.mp4"), "x");
    QDir(dir.path()).mkdir("folder");
    const QString folder = dir.filePath("folder");
    // These two start out hidden and the other items shown. So "wants hidden" and "wants shown"
    // each differ from their line and have to be changed, while "shown" and "hidden" already agree
    // with theirs.
    ASSERT_TRUE(hidden::hide(hiddenFile).ok());
    ASSERT_TRUE(hidden::hide(wantsShown).ok());

    // "kept" tells whether the line survives, "hiddenAfter" the state of the item once all rows
    // are done. The folder has two rows: its folder line hides it, and the file line that asks for
    // it shown is dropped without effect, so both rows expect it hidden.
    struct Row {
        QString line;
        bool kept;
        bool hiddenAfter;
    } rows[] = {
        {makeLine(dir.filePath("gone.mp4"), Kind::File, true), false, false},
        {makeLine(wantsHidden, Kind::File, true), true, true},
        {makeLine(wantsShown, Kind::File, false), true, false},
        {makeLine(shownFile, Kind::File, false), true, false},
        {makeLine(hiddenFile, Kind::File, true), true, true},
        {makeLine(folder, Kind::Folder, true), true, true},
        {makeLine(folder, Kind::File, false), false, true},       // a folder on a file line
        {makeLine(shownFile, Kind::Folder, false), false, false}, // a file on a folder line
        {dir.filePath("unknown.mp4") + "  FXLE            ", true, false},
        {"", true, false},
    };
    // Kept lines must come back unchanged and in their order, including the empty one and the one
    // of unknown kind.
    QStringList lines, expected;
    for (const Row& r : rows) {
        lines << r.line;
        if (r.kept) expected << r.line;
    }
    const Reconciled out = reconcile(lines);
    EXPECT_TRUE(out.removed);
    EXPECT_EQ(out.lines, expected);
    for (const Row& r : rows) {
        const ListLine l = parseLine(r.line);
        // Lines of unknown kind ask for no state, and the gone file has no item to look at; the
        // next test covers what happens to its name.
        if (l.kind != Kind::Unknown && !l.path.endsWith("gone.mp4")) {
            EXPECT_EQ(hidden::isHidden(l.path), r.hiddenAfter) << r.line.toStdString();
        }
    }
    // Nothing missing: nothing removed, the same lines again.
    EXPECT_FALSE(reconcile(out.lines).removed);
    // A second pass over the result must change nothing.
    EXPECT_EQ(reconcile(out.lines).lines, expected);
}

TEST(HiddenReconcile, AGoneItemLeavesNoNameHiddenBehind) {
    QTemporaryDir dir;
    // The local name does not get in the way of hidden::hide below, because a lookup before "::"
    // passes over variables.
    const QString hidden = fixtures::writeFile(dir.filePath("gone hidden.mp4"), "x");
    const QString shown = fixtures::writeFile(dir.filePath("gone shown.mp4"), "x");
    const QString other = fixtures::writeFile(dir.filePath("other.mp4"), "x");
    ASSERT_TRUE(hidden::hide(hidden).ok());
    ASSERT_TRUE(hidden::hide(other).ok());
    // Hidden by someone else, not by the shown line.
    ASSERT_TRUE(hidden::hide(shown).ok());
    // Deleting a file does not touch ".hidden", so both names are still listed when reconcile
    // runs.
    ASSERT_TRUE(QFile::remove(hidden));
    ASSERT_TRUE(QFile::remove(shown));
    // Both gone items lose their lines, but only the name whose line says hidden is also taken out
    // of ".hidden".
    const Reconciled out =
        reconcile({makeLine(hidden, Kind::File, true), makeLine(shown, Kind::File, false),
                   makeLine(other, Kind::File, true)});
    EXPECT_EQ(out.lines, QStringList{makeLine(other, Kind::File, true)});
    // A new item of the hidden one's name starts out shown.
    fixtures::writeFile(hidden, "new");
    // The state goes by name, so a name left behind would hide this new file from the start.
    EXPECT_FALSE(hidden::isHidden(hidden));
    EXPECT_TRUE(hidden::isHidden(shown)) << "a name the list did not hide stays";
    EXPECT_TRUE(hidden::isHidden(other));
}
