// The safe whole-file replace and the in-place write, against real files: a
// missing folder, a read-only file system and a full disk (tmpfs mounts made
// in a user namespace, where the test runs itself again).
#include "records/safe_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

using records::IoStatus;
using records::readWholeFile;
using records::replaceFile;
using records::writeAt;

namespace {
QByteArray slurp(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Everything in dir except the named files: leftovers of a failed replace.
QStringList strays(const QString& dir, const QStringList& expected) {
    QStringList all = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& e : expected)
        all.removeAll(e);
    return all;
}

QString text(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}
} // namespace

TEST(SafeReplace, CreatesAndReplacesKeepingTheMode) {
    QTemporaryDir dir;
    const QString path = dir.filePath("list.ini");
    ASSERT_TRUE(replaceFile(path, "first").ok());
    EXPECT_EQ(slurp(path), "first");

    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    ASSERT_TRUE(replaceFile(path, QByteArray("second, longer")).ok());
    EXPECT_EQ(slurp(path), "second, longer");
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    ASSERT_TRUE(replaceFile(path, QByteArray()).ok());
    EXPECT_EQ(slurp(path), "");
    EXPECT_TRUE(strays(dir.path(), {"list.ini"}).isEmpty());
}

TEST(SafeReplace, MissingFolderGivesThePlatformText) {
    QTemporaryDir dir;
    const IoStatus st = replaceFile(dir.filePath("no/such/list.ini"), "x");
    EXPECT_FALSE(st.ok());
    EXPECT_EQ(st.code, ENOENT);
    EXPECT_EQ(st.message, text(ENOENT));
}

TEST(WriteAt, PatchesInPlaceAndNeverCreates) {
    QTemporaryDir dir;
    const QString path = dir.filePath("list.ini");
    put(path, "0123456789");
    ASSERT_TRUE(writeAt(path, 3, "abc").ok());
    EXPECT_EQ(slurp(path), "012abc6789");

    const QString missing = dir.filePath("gone.ini");
    const IoStatus st = writeAt(missing, 0, "abc");
    EXPECT_EQ(st.code, ENOENT);
    EXPECT_EQ(st.message, text(ENOENT));
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(writeAt(path, -1, "x").code, EINVAL);
}

TEST(ReadWholeFile, ErrorsComeBackAsPlatformText) {
    QTemporaryDir dir;
    IoStatus st;
    EXPECT_EQ(readWholeFile(dir.filePath("none"), &st), std::nullopt);
    EXPECT_EQ(st.code, ENOENT);
    EXPECT_EQ(readWholeFile(dir.path(), &st), std::nullopt);
    EXPECT_EQ(st.code, EISDIR);
    put(dir.filePath("big"), QByteArray(100, 'x'));
    EXPECT_EQ(readWholeFile(dir.filePath("big"), &st, 99), std::nullopt);
    EXPECT_EQ(st.code, EFBIG);
    EXPECT_EQ(readWholeFile(dir.filePath("big"), &st, 100), QByteArray(100, 'x'));
    EXPECT_TRUE(st.ok());
}

// Runs inside the namespace only, with KAVELO_NS_DIR/full a 64 KiB tmpfs and
// KAVELO_NS_DIR/ro a read-only tmpfs holding list.ini = "old list".
TEST(SafeReplaceInNamespace, FullDiskAndReadOnly) {
    const QString root = qEnvironmentVariable("KAVELO_NS_DIR");
    if (root.isEmpty())
        GTEST_SKIP() << "runs only inside the namespace made by SafeReplaceOnRealDisks";

    const QString full = root + "/full";
    const QString path = full + "/list.ini";
    put(path, "old list");

    // Larger than the whole file system.
    IoStatus st = replaceFile(path, QByteArray(200 * 1024, 'n'));
    EXPECT_EQ(st.code, ENOSPC);
    EXPECT_EQ(st.message, text(ENOSPC));
    EXPECT_EQ(slurp(path), "old list");
    EXPECT_TRUE(strays(full, {"list.ini"}).isEmpty())
        << strays(full, {"list.ini"}).join(' ').toStdString();

    // A disk already filled to the last block: even a small replace fails cleanly.
    {
        QFile filler(full + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    st = replaceFile(path, QByteArray(5000, 'n'));
    EXPECT_EQ(st.code, ENOSPC);
    EXPECT_EQ(slurp(path), "old list");
    EXPECT_TRUE(strays(full, {"list.ini", "filler"}).isEmpty());

    // Room again: the same replace goes through.
    QFile::remove(full + "/filler");
    EXPECT_TRUE(replaceFile(path, QByteArray(5000, 'n')).ok());
    EXPECT_EQ(slurp(path), QByteArray(5000, 'n'));

    const QString ro = root + "/ro/list.ini";
    st = replaceFile(ro, "new list");
    EXPECT_EQ(st.code, EROFS);
    EXPECT_EQ(st.message, text(EROFS));
    EXPECT_EQ(slurp(ro), "old list");
    st = writeAt(ro, 0, "new");
    EXPECT_EQ(st.code, EROFS);
    EXPECT_EQ(slurp(ro), "old list");
}

TEST(SafeReplaceOnRealDisks, FullDiskAndReadOnlyFolder) {
    if (!qEnvironmentVariableIsEmpty("KAVELO_NS_DIR"))
        GTEST_SKIP() << "already inside the namespace";
    if (QProcess::execute("unshare", {"-Urm", "true"}) != 0)
        GTEST_SKIP() << "user namespaces are not permitted here";

    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("full"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("ro"));
    const QString script = QStringLiteral(
        "set -e; mount -t tmpfs -o size=64k tmpfs \"$1/full\"; "
        "mount -t tmpfs -o size=64k tmpfs \"$1/ro\"; printf 'old list' > \"$1/ro/list.ini\"; "
        "mount -o remount,ro \"$1/ro\"; "
        "exec \"$2\" --gtest_filter=SafeReplaceInNamespace.*");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KAVELO_NS_DIR", dir.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start("unshare", {"-Urm", "sh", "-c", script, "sh", dir.path(),
                            QCoreApplication::applicationFilePath()});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray out = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}
