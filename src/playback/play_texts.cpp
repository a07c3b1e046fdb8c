/*
 * Builds the texts shown while playing, works out the next speed step, and names screenshots and
 * their folder. Media times come in as 100 ns units and are cut, not rounded, to whole seconds or
 * milliseconds. Nothing is kept between calls, and defaultScreenshotFolder is the one function
 * that starts another program and waits for it.
 */
#include "playback/play_texts.h"
#include <QCoreApplication>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cmath>

namespace playback {

namespace {
constexpr int64_t UnitsPerSecond = 10'000'000;
}

QString clockText(int64_t units) {
    const int64_t total = std::max<int64_t>(0, units) / UnitsPerSecond;
    return QStringLiteral("%1:%2:%3")
        .arg(total / 3600)
        .arg(total / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(total % 60, 2, 10, QLatin1Char('0'));
}

QString positionText(int64_t position, int64_t duration) {
    return clockText(position) + QStringLiteral(" / ") + clockText(duration);
}

QString speedText(double speed) {
    QString n = QString::number(speed, 'f', 2);
    // Drops one zero at most: 1.50 becomes 1.5 and 1.00 becomes 1.0, while 0.25 stays whole.
    if (n.endsWith(QLatin1Char('0'))) n.chop(1);
    return QCoreApplication::translate("play_texts", "Speed: ") + n;
}

QString delayText(const QString& what, int ms) {
    // Only the plus sign is added by hand; a negative number brings its own sign and 0 has none.
    return QCoreApplication::translate("play_texts", "%1: %2%3 ms")
        .arg(what, ms > 0 ? QStringLiteral("+") : QString())
        .arg(ms);
}

QString continueOffer(int64_t position) {
    return QCoreApplication::translate("play_texts", "Continue from %1 – press I")
        .arg(clockText(position));
}

double nextSpeed(double speed, int direction) {
    // Works in tenths so that repeated steps gather no floating-point drift. The 1e-9 margins let
    // a speed that is 0.3 but for rounding count as 0.3: up gives 0.4, down gives 0.25. From 4.0
    // up, 41 tenths is clamped back to 4.0.
    const double tenths = std::round(speed * 10);
    double next = direction > 0 ? (speed < 0.3 - 1e-9 ? 3 : tenths + 1)
                                : (speed <= 0.3 + 1e-9 ? 2.5 : tenths - 1);
    next /= 10;
    return std::clamp(next, 0.25, 4.0);
}

QString screenshotName(const QString& film, int64_t position, const QString& extension) {
    QString base = QFileInfo(film).completeBaseName();
    if (base.isEmpty()) base = QStringLiteral("Kavelo");
    base.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QChar(0), QLatin1Char('_'));
    // 10,000 units make a millisecond, so 7,545,670,000 gives 754,567 ms, written as 0-12-34.567.
    const int64_t ms = std::max<int64_t>(0, position) / 10'000;
    return QStringLiteral("%1 %2-%3-%4.%5.%6")
        .arg(base)
        .arg(ms / 3'600'000)
        .arg(ms / 60'000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'))
        .arg(extension);
}

QString defaultScreenshotFolder() {
    QString pictures;
    QProcess p;
    p.start(QStringLiteral("xdg-user-dir"), {QStringLiteral("PICTURES")});
    // Blocks the caller for up to two seconds; a tool that is missing, hangs or fails leaves
    // pictures empty for the fallback below.
    if (p.waitForFinished(2000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        pictures = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    // The tool answers the home folder itself when no pictures folder is set.
    if (pictures.isEmpty() || QDir(pictures) == QDir::home())
        pictures = QDir::home().filePath(QStringLiteral("Pictures"));
    return QDir(pictures).filePath(QStringLiteral("Kavelo"));
}

} // namespace playback
