// Hidden and shown through the folders' ".hidden" files, on real folders.
#include "hidden/hidden_state.h"
#include "support/fixtures.h"
#include "support/mount_namespace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace hidden;

namespace {
// The path is joined by plain concatenation, so the folder is passed without a trailing separator.
QString hiddenOf(const QString& folder) {
    return folder + "/.hidden";
}
} // namespace

// Each row runs both ways: the item added to "before" must give "hidden", and taken out of
// "hidden" must give "shown". "shown" need not equal "before": "x\r\ny" gains a line break when
// "a" is appended, and that break stays after "a" is gone.
TEST(HiddenList, AddAndRemoveKeepEveryOtherLineByteForByte) {
    struct Case {
        const char* name;
        QByteArray before, item, hidden, shown;
    } cases[] = {
        {"empty file", "", "a", "a\n", ""},
        {"no last line break", "x\r\ny", "a", "x\r\ny\na\n", "x\r\ny\n"},
        {"already listed", "a\nb\n", "a", "a\nb\n", "b\n"},
        {"listed twice", "a\nb\na", "a", "a\nb\na", "b\n"},
        {"a longer name is another name", "ab\n a\n", "a", "ab\n a\na\n", "ab\n a\n"},
        {"blank lines stay", "\n\nb\n", "b", "\n\nb\n", "\n\n"},
    };
    // Traced for "listed twice": adding "a" leaves "a\nb\na" as it is, without even a final line
    // break, and removing it drops both lines, leaving "b\n".
    for (const Case& c : cases) {
        EXPECT_EQ(hiddenListWith(c.before, c.item), c.hidden) << c.name;
        EXPECT_EQ(hiddenListWithout(c.hidden, c.item), c.shown) << c.name;
        EXPECT_TRUE(hiddenListHas(c.hidden, c.item)) << c.name;
        EXPECT_FALSE(hiddenListHas(c.shown, c.item)) << c.name;
    }
}

TEST(HiddenState, HideAndShowOnRealFolders) {
    QTemporaryDir dir;
    const QString folder = dir.path();
    const QString spaced = fixtures::writeFile(folder + "/my film.mkv", "x");
    const QString accented = fixtures::writeFile(folder + "/Ciné été ✓.jpg", "x");
    QDir(folder).mkdir("Sub folder");
    const QString sub = folder + "/Sub folder";
    // A CR LF line and a name that hide() did not write: both must come through every later change
    // untouched.
    fixtures::writeFile(hiddenOf(folder), "keep me\r\n.cache\n");

    EXPECT_FALSE(isHidden(spaced));
    ASSERT_TRUE(hide(spaced).ok());
    ASSERT_TRUE(hide(accented).ok());
    // The separator must not end up in the entry, which is expected below as "Sub folder".
    ASSERT_TRUE(hide(sub + "/").ok()); // a folder named with a trailing separator
    EXPECT_TRUE(isHidden(spaced));
    EXPECT_TRUE(isHidden(accented));
    EXPECT_TRUE(isHidden(sub));
    // New names are appended in the order of the calls, in UTF-8 and each with a plain LF,
    // whatever line ending the older lines use.
    EXPECT_EQ(fixtures::readFile(hiddenOf(folder)), "keep me\r\n.cache\nmy film.mkv\n" +
                                                        QString("Ciné été ✓.jpg").toUtf8() +
                                                        "\nSub folder\n");

    // Shown in another order than hidden, so removal has to go by name and not by position.
    ASSERT_TRUE(show(accented).ok());
    ASSERT_TRUE(show(spaced).ok());
    ASSERT_TRUE(show(sub).ok());
    EXPECT_FALSE(isHidden(spaced));
    // Back to the seeded bytes. The file stays, because other names are still in it.
    EXPECT_EQ(fixtures::readFile(hiddenOf(folder)), "keep me\r\n.cache\n");

    // The last name out takes the file with it.
    QDir(sub).mkdir("inner");
    // This folder has no list yet, so the first hide creates it.
    ASSERT_TRUE(hide(sub + "/inner").ok());
    EXPECT_TRUE(QFile::exists(hiddenOf(sub)));
    ASSERT_TRUE(show(sub + "/inner").ok());
    EXPECT_FALSE(QFile::exists(hiddenOf(sub)));
    // Showing what is not hidden writes nothing.
    ASSERT_TRUE(show(sub + "/inner").ok());
    EXPECT_FALSE(QFile::exists(hiddenOf(sub)));

    // The root has no parent folder whose list could name it.
    EXPECT_FALSE(hide("/").ok());
}

// Runs inside the namespace only: KAVELO_NS_DIR/ro is a read-only file system
// holding "item" and a ".hidden" that lists "listed".
TEST(HiddenStateInNamespace, ReadOnlyFolder) {
    const QString root = qEnvironmentVariable("KAVELO_NS_DIR");
    if (root.isEmpty()) GTEST_SKIP() << "runs only inside the namespace of ReadOnlyFolderFails";
    const QString ro = root + "/ro";
    // "item" is not listed and "listed" is, so both calls have something to write, and both must
    // hand back the errno of the failed write.
    EXPECT_EQ(hide(ro + "/item").code, EROFS);
    EXPECT_EQ(show(ro + "/listed").code, EROFS);
    EXPECT_TRUE(isHidden(ro + "/listed"));
    EXPECT_FALSE(isHidden(ro + "/item"));
    // A failed change leaves the list as it was, byte for byte.
    EXPECT_EQ(fixtures::readFile(ro + "/.hidden"), "listed\n");
}

TEST(HiddenState, ReadOnlyFolderFails) {
    // With the variable set this is already the inner run, which must not start another namespace.
    if (!qEnvironmentVariableIsEmpty("KAVELO_NS_DIR")) GTEST_SKIP() << "inside the namespace";
    // Without root a folder without write permission shows the failure directly.
    if (::geteuid() != 0) {
        QTemporaryDir dir;
        fixtures::writeFile(dir.filePath("item"), "x");
        fixtures::writeFile(dir.filePath(".hidden"), "listed\n");
        // Mode 0555 lets the folder be read but no entry be created, renamed or removed in it. It
        // goes back to 0755 afterwards so that the temporary folder can be deleted.
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
        EXPECT_EQ(hide(dir.filePath("item")).code, EACCES);
        EXPECT_EQ(show(dir.filePath("listed")).code, EACCES);
        EXPECT_EQ(fixtures::readFile(dir.filePath(".hidden")), "listed\n");
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    }
    // Root writes anywhere, so a read-only mount stands for the read-only folder.
    if (!fixtures::mountNamespacesAllowed())
        GTEST_SKIP() << "user namespaces are not permitted here";
    QTemporaryDir dir;
    // The mount point has to exist before the script mounts on it.
    ASSERT_TRUE(QDir(dir.path()).mkpath("ro"));
    // The order in the script matters: the files are written while the tmpfs is still writable,
    // and only then is it remounted read-only. The filter picks the test above, which does the
    // checking.
    fixtures::expectPassesInMountNamespace(
        dir.path(),
        "mount -t tmpfs -o size=64k tmpfs \"$1/ro\"; printf x > \"$1/ro/item\"; "
        "printf 'listed\\n' > \"$1/ro/.hidden\"; mount -o remount,ro \"$1/ro\"",
        "HiddenStateInNamespace.*");
}
