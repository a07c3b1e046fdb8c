/*
 * Reads the player's settings from an INI file and writes them back as text built by hand.
 * loadSettings starts from the struct's defaults and replaces each one only with a value that
 * passes its check, so one bad entry does not spoil the others. settingsText must use the same key
 * spellings and value forms that loadSettings reads; a new setting has to be added to both.
 */
#include "playback/player_settings.h"

#include "platform/file_names.h"

#include <QSettings>

namespace playback {

namespace {
bool readBool(const QSettings& q, const char* key, bool fallback) {
    const QString v = q.value(QLatin1String(key)).toString().trimmed().toLower();
    if (v == QLatin1String("true") || v == QLatin1String("1")) return true;
    if (v == QLatin1String("false") || v == QLatin1String("0")) return false;
    return fallback;
}

int readInt(const QSettings& q, const char* key, int fallback, int low, int high) {
    bool ok = false;
    const int v = q.value(QLatin1String(key)).toString().toInt(&ok);
    // A number out of range is dropped, not clamped: a shortJumpSeconds of 900 reads as the
    // default 10.
    return ok && v >= low && v <= high ? v : fallback;
}

// QSettings' own escaping of a string value, so that any folder name reads back.
QByteArray iniString(const QString& v) {
    // The quotes matter even for plain names: QSettings takes an unquoted comma as a list
    // separator and an unquoted semicolon as the start of a comment.
    QByteArray out = "\"";
    for (QChar c : v) {
        if (c == u'"' || c == u'\\')
            out += '\\' + QString(c).toUtf8();
        else if (c.unicode() < 0x20)
            out += "\\x" + QByteArray::number(c.unicode(), 16) + ' ';
        else
            out += QString(c).toUtf8();
    }
    return out + '"';
}

QByteArray line(const char* key, const QByteArray& value) {
    return QByteArray(key) + '=' + value + '\n';
}

QByteArray boolText(bool b) {
    return b ? "true" : "false";
}
} // namespace

PlayerSettings loadSettings(const QString& path) {
    PlayerSettings s;
    // Anything but a regular file gives the defaults before QSettings gets to open it.
    if (!platform::isRegularFile(path)) return s;
    const QSettings q(path, QSettings::IniFormat);
    s.hardwareDecoding = readBool(q, "hardwareDecoding", s.hardwareDecoding);
    s.continuePoints = readBool(q, "continuePoints", s.continuePoints);
    s.seekPreviews = readBool(q, "SeekPreviews", s.seekPreviews);
    s.keepLoudness = readBool(q, "keepLoudness", s.keepLoudness);
    s.shortJumpSeconds = readInt(q, "shortJumpSeconds", s.shortJumpSeconds, 1, 600);
    s.longJumpSeconds = readInt(q, "longJumpSeconds", s.longJumpSeconds, 1, 3600);
    s.screenshotFolder = q.value(QStringLiteral("screenshotFolder")).toString();
    const QString format = q.value(QStringLiteral("screenshotFormat")).toString().toLower();
    // Other spellings, "jpeg" among them, keep the default format.
    if (format == QLatin1String("png") || format == QLatin1String("jpg"))
        s.screenshotFormat = format;
    // Read as a whole number, so a hand-written -50.5 fails the conversion and gives the default.
    s.loudness = readInt(q, "loudness", int(s.loudness), -5000, 0);
    return s;
}

QByteArray settingsText(const PlayerSettings& s) {
    QByteArray t = "[General]\n";
    t += line("hardwareDecoding", boolText(s.hardwareDecoding));
    t += line("continuePoints", boolText(s.continuePoints));
    t += line("SeekPreviews", boolText(s.seekPreviews));
    t += line("keepLoudness", boolText(s.keepLoudness));
    t += line("shortJumpSeconds", QByteArray::number(s.shortJumpSeconds));
    t += line("longJumpSeconds", QByteArray::number(s.longJumpSeconds));
    t += line("screenshotFolder", iniString(s.screenshotFolder));
    t += line("screenshotFormat", s.screenshotFormat.toLatin1());
    // Rounded because loadSettings accepts only whole numbers here: -123.6 is written as -124.
    t += line("loudness", QByteArray::number(qRound(s.loudness)));
    return t;
}

records::IoStatus storeSettings(const QString& path, const PlayerSettings& s) {
    // The new text takes the place of the whole file, so keys that settingsText does not write are
    // not carried over.
    return records::replaceFile(path, settingsText(s));
}

} // namespace playback
