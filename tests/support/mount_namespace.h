#pragma once
// Running part of a test as root of a new user and mount namespace, where it
// can mount a tmpfs (a full disk) or a read-only folder without being root.

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

namespace fixtures {

// Whether this process may make a user and mount namespace of its own.
inline bool mountNamespacesAllowed() {
    return QProcess::execute("unshare", {"-Urm", "true"}) == 0;
}

struct ChildRun {
    bool finished = false; // within a minute
    int exitCode = -1;
    QByteArray output; // stdout and stderr
};

// Runs script with sh in a new namespace, $1 = dir and $2 = this test
// program; KAVELO_NS_DIR is dir in its environment.
inline ChildRun runInMountNamespace(const QString& dir, const QString& script) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KAVELO_NS_DIR", dir);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start("unshare",
                {"-Urm", "sh", "-c", script, "sh", dir, QCoreApplication::applicationFilePath()});
    ChildRun r;
    r.finished = child.waitForFinished(60000);
    r.exitCode = child.exitCode();
    r.output = child.readAll();
    return r;
}

// Runs setup (the mounts below $1 = dir) in a new namespace, then the tests
// of this program that filter names, and expects the one of them to pass.
inline void expectPassesInMountNamespace(const QString& dir, const QString& setup,
                                         const QString& filter) {
    const ChildRun child =
        runInMountNamespace(dir, QStringLiteral("set -e; ") + setup +
                                     QStringLiteral("; exec \"$2\" --gtest_filter=") + filter);
    ASSERT_TRUE(child.finished);
    EXPECT_EQ(child.exitCode, 0) << child.output.toStdString();
    EXPECT_TRUE(child.output.contains("[  PASSED  ] 1 test")) << child.output.toStdString();
}

} // namespace fixtures
