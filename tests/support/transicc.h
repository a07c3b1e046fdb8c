#pragma once
// lcms2's own answer for a colour, to compare the program's conversions with:
// transicc from one profile to another ("*sRGB" names the built-in sRGB),
// absolute colorimetric off, bounded as a screen shows it.

#include <QColor>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>

// The converted colour; invalid when transicc cannot be run or answers otherwise.
inline QColor transicc(const QString& from, const QString& to, QColor c) {
    QProcess p;
    p.start("transicc", {"-i", from, "-o", to, "-t", "0", "-n", "-s"});
    if (!p.waitForStarted()) return {};
    p.write(QStringLiteral("%1 %2 %3\n").arg(c.red()).arg(c.green()).arg(c.blue()).toLatin1());
    p.closeWriteChannel();
    p.waitForFinished();
    const QStringList v = QString::fromLatin1(p.readAllStandardOutput())
                              .section(u'\n', 0, 0)
                              .simplified()
                              .split(u' ');
    if (v.size() != 3) return {};
    auto level = [](const QString& s) { return std::clamp(qRound(s.toDouble()), 0, 255); };
    return QColor(level(v[0]), level(v[1]), level(v[2]));
}
