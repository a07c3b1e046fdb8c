// The safe whole-file replace and the in-place write, against real files: a
// missing folder, a read-only file system and a full disk (tmpfs mounts made
// in a user namespace, where the test runs itself again).
#include "platform/file_names.h"
#include "records/safe_file.h"
#include "support/mount_namespace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QElapsedTimer>
#include <QFileInfo>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::isRegularFile;
using records::IoStatus;
using records::readFileHead;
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

void fifo(const QString& path) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
}

// Runs check as an ordinary user: root may write any file, so a test of what
// a user may not write runs in a child that gave root up (nobody).
void asOrdinaryUser(const std::function<bool()>& check) {
    if (::geteuid() != 0) {
        EXPECT_TRUE(check());
        return;
    }
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const bool ok = ::setgid(65534) == 0 && ::setuid(65534) == 0 && check();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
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

TEST(ReadWholeFile, SpecialFilesAreRefusedWithoutBlocking) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath("Kavelo_video.ini");
    fifo(pipe);
    QElapsedTimer t;
    t.start();
    IoStatus st;
    EXPECT_EQ(readWholeFile(pipe, &st), std::nullopt);
    EXPECT_EQ(st.code, EINVAL);
    EXPECT_EQ(readFileHead(pipe, 4000, &st), std::nullopt);
    EXPECT_EQ(st.code, EINVAL);
    // Without a reader a FIFO cannot be opened for writing; with one it is refused.
    EXPECT_FALSE(writeAt(pipe, 8, "abcd").ok());
    const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(writeAt(pipe, 8, "abcd").code, EINVAL);
    ::close(reader);
    EXPECT_LT(t.elapsed(), 2000);

    EXPECT_EQ(readWholeFile("/dev/zero", &st, 100), std::nullopt);
    EXPECT_EQ(st.code, EINVAL);
    EXPECT_FALSE(isRegularFile(pipe));
    EXPECT_FALSE(isRegularFile(dir.path()));
    EXPECT_FALSE(isRegularFile(dir.filePath("none")));
    EXPECT_FALSE(isRegularFile(QString()));
    put(dir.filePath("real"), "x");
    EXPECT_TRUE(isRegularFile(dir.filePath("real")));
}

TEST(ReadFileHead, TakesAtMostTheAskedBytes) {
    QTemporaryDir dir;
    put(dir.filePath("cover"), QByteArray(5000, 'c'));
    EXPECT_EQ(readFileHead(dir.filePath("cover"), 4000), QByteArray(4000, 'c'));
    put(dir.filePath("short"), "abc");
    EXPECT_EQ(readFileHead(dir.filePath("short"), 4000), QByteArray("abc"));
    IoStatus st;
    EXPECT_EQ(readFileHead(dir.filePath("none"), 4000, &st), std::nullopt);
    EXPECT_EQ(st.code, ENOENT);
}

TEST(SafeReplace, WriteProtectedFileIsRefused) {
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString path = dir.filePath("Evening.ini");
    put(path, "old list");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    asOrdinaryUser([&] {
        // The folder is writable, so the rename alone would go through.
        const IoStatus st = replaceFile(path, "new list");
        return st.code == EACCES && st.message == text(EACCES) && slurp(path) == "old list" &&
               strays(dir.path(), {"Evening.ini"}).isEmpty();
    });
    EXPECT_EQ(slurp(path), "old list");
}

// Both roads of NewFile: the unnamed file and, as on a file system without
// one, the named temporary.
class NewFileRoads : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { records::setNamedTemporariesOnly(GetParam()); }
    void TearDown() override { records::setNamedTemporariesOnly(false); }
};
INSTANTIATE_TEST_SUITE_P(Roads, NewFileRoads, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Named" : "Unnamed"; });

TEST_P(NewFileRoads, FilesOfOtherProgramsStayWhateverTheirNames) {
    QTemporaryDir dir;
    const QString path = dir.filePath("list.ini");
    put(path, "old");
    // Names that look like temporaries of ours or of earlier builds, but
    // which nothing can prove this program made: the user's own files.
    const QStringList users{".kvt1x2y3z",      ".kvtabc",          ".list.ini.tmp3k9a",
                            ".mine.part1",     ".notes.tmp7",      ".photo.jpg.part1x2y3",
                            ".kavelo-new-abc", ".kavelo-new-AB~",  ".kavelo-new-~",
                            "kavelo-new-abc~", ".kavelo-new-a.b~", ".kavelo-new-12345678901234~"};
    for (const QString& name : users)
        put(dir.filePath(name), "keep");
    ASSERT_TRUE(replaceFile(path, "new").ok());
    EXPECT_EQ(slurp(path), "new");
    QStringList left = strays(dir.path(), {"list.ini"});
    left.sort();
    QStringList expected = users;
    expected.sort();
    EXPECT_EQ(left, expected);
    for (const QString& name : users) {
        EXPECT_EQ(slurp(dir.filePath(name)), "keep") << name.toStdString();
        EXPECT_FALSE(records::isOwnTemporaryName(QFile::encodeName(name))) << name.toStdString();
    }
    EXPECT_EQ(records::removeOwnLeftovers(dir.path()), 0);
}

TEST_P(NewFileRoads, AKilledWriterLeavesNothingOrOnlyWhatTheSweepTakes) {
    QTemporaryDir dir;
    const QString path = dir.filePath("photo.jpg");
    put(path, "old");
    // A child that is killed in the middle of its write: no destructor runs.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto* file = new records::NewFile(path);
        file->write(QByteArray(100000, 'x'));
        ::kill(::getpid(), SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(slurp(path), "old");
    const QStringList left = strays(dir.path(), {"photo.jpg"});
    if (!GetParam()) {
        EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
        return;
    }
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(records::isOwnTemporaryName(QFile::encodeName(left[0])));
    // The next writer into the folder takes the killed one's file; its own,
    // held while it lives, no sweep takes.
    records::NewFile living(dir.filePath("other.jpg"));
    ASSERT_TRUE(living.isOpen());
    const QStringList now = strays(dir.path(), {"photo.jpg"});
    ASSERT_EQ(now.size(), 1);
    EXPECT_EQ(QFileInfo(dir.filePath(now[0])).size(), 0); // not the killed one's 100000 bytes
    EXPECT_EQ(records::removeOwnLeftovers(dir.path()), 0);
    EXPECT_EQ(strays(dir.path(), {"photo.jpg"}), now);
    ASSERT_TRUE(living.write("new").ok());
    ASSERT_TRUE(living.commit(records::Durability::Cached).ok());
    EXPECT_TRUE(strays(dir.path(), {"photo.jpg", "other.jpg"}).isEmpty());
}

TEST_P(NewFileRoads, PlacementAndAbandon) {
    QTemporaryDir dir;
    const QString taken = dir.filePath("taken.png");
    put(taken, "old");
    {
        records::NewFile f(taken);
        f.write("new");
        const IoStatus st =
            f.commit(records::Durability::Flushed, records::Placement::KeepExisting);
        EXPECT_EQ(st.code, EEXIST);
    }
    EXPECT_EQ(slurp(taken), "old");
    {
        records::NewFile f(dir.filePath("fresh.png"));
        f.write("new");
        EXPECT_TRUE(f.commit(records::Durability::Flushed, records::Placement::KeepExisting).ok());
    }
    EXPECT_EQ(slurp(dir.filePath("fresh.png")), "new");
    {
        records::NewFile dropped(dir.filePath("dropped.png"));
        dropped.write("never placed");
    }
    EXPECT_TRUE(strays(dir.path(), {"taken.png", "fresh.png"}).isEmpty());
    // A name that is not UTF-8 is written as the very bytes given.
    const QByteArray latin1 = QFile::encodeName(dir.path()) + "/caf\xe9.png";
    records::NewFile odd(platform::decodeFileName(latin1));
    odd.write("bytes");
    ASSERT_TRUE(odd.commit(records::Durability::Cached).ok());
    struct stat st;
    EXPECT_EQ(::stat(latin1.constData(), &st), 0);
}

TEST(SafeReplace, NamesUpToTheFileSystemLimitFit) {
    QTemporaryDir dir;
    for (int n : {240, 251, 255}) {
        const QString path = dir.filePath(QString(n - 4, u'L') + ".ini");
        const IoStatus st = replaceFile(path, "list");
        EXPECT_TRUE(st.ok()) << n << ": " << st.message.toStdString();
        EXPECT_EQ(slurp(path), "list");
    }
    EXPECT_EQ(replaceFile(dir.filePath(QString(256, u'L')), "x").code, ENAMETOOLONG);
    EXPECT_TRUE(strays(dir.path(), QDir(dir.path()).entryList({"L*"}, QDir::Files)).isEmpty());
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
    if (!fixtures::mountNamespacesAllowed())
        GTEST_SKIP() << "user namespaces are not permitted here";

    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("full"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("ro"));
    fixtures::expectPassesInMountNamespace(
        dir.path(),
        "mount -t tmpfs -o size=64k tmpfs \"$1/full\"; "
        "mount -t tmpfs -o size=64k tmpfs \"$1/ro\"; printf 'old list' > \"$1/ro/list.ini\"; "
        "mount -o remount,ro \"$1/ro\"",
        "SafeReplaceInNamespace.*");
}
