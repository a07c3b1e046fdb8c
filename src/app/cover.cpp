// The cover picture shown while no video plays: loaded at start-up from the
// path stored in Kavelo_cover.ini, replaced, forgotten, hidden and shown.
#include "app/main_window.h"
#include "app/cover_file.h"
#include "app/player_state.h"
#include "photo/metafile/metafile.h"
#include "platform/dialogs.h"
#include "records/safe_file.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

#include <cerrno>
#include <cstdio>

namespace cover {

QString decodePath(const QByteArray& bytes) {
    const qsizetype units = qMin<qsizetype>(bytes.size() / 2, MaxPathUnits);
    QString path(units, Qt::Uninitialized);
    for (qsizetype i = 0; i < units; ++i)
        path[i] = QChar(char16_t(uchar(bytes[2 * i]) | (uchar(bytes[2 * i + 1]) << 8)));
    return path;
}

QByteArray encodePath(const QString& path) {
    QByteArray bytes(path.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t u = path[i].unicode();
        bytes[2 * i] = char(u & 0xff);
        bytes[2 * i + 1] = char(u >> 8);
    }
    return bytes;
}

QImage readPicture(const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    QByteArray format;
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        format = "jpeg";
    else if (ext == QLatin1String("bmp"))
        format = "bmp";
    else if (ext == QLatin1String("ico"))
        format = "ico";
    else if (ext == QLatin1String("emf") || ext == QLatin1String("wmf")) {
        // Drawn at its frame size; a file that is no metafile stays undecodable.
        const auto m = photo::metafile::decodeFile(path, {});
        return m ? m->image : QImage();
    } else
        return {}; // unknown extensions
    QImageReader reader(path, format);
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(true);
    return reader.read();
}

QString dialogFilter() {
    return QStringLiteral("All (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf);;"
                          "JPEG Image File (*.jpg);;"
                          "JPEG Image File (*.jpeg);;"
                          "Bitmaps (*.bmp);;"
                          "Icons (*.ico);;"
                          "Enhanced Metafiles (*.emf);;"
                          "Metafiles (*.wmf)");
}

} // namespace cover

namespace {
const QString CoverFile = QStringLiteral("Kavelo_cover.ini");
const QString FileMissing =
    QStringLiteral("The file with this name in this folder is not present.");

QString cannotShow(const QString& path) {
    return QStringLiteral("The picture cannot be shown: ") + path;
}

bool isFile(const QString& path) {
    const QFileInfo fi(path);
    return !path.isEmpty() && fi.exists() && !fi.isDir();
}
} // namespace

void TMainForm::LoadCover() {
    // A file longer than the program writes: its first 2000 code units. An
    // unreadable cover file, or one that is not a regular file (a FIFO would
    // block the start), leaves the default, like a missing one.
    const auto bytes = records::readFileHead(DataPath(CoverFile), 2 * cover::MaxPathUnits);
    if (!bytes) return;
    const QString path = cover::decodePath(*bytes);
    if (!isFile(path)) return;
    const QImage img = cover::readPicture(path);
    if (img.isNull()) {
        platform::showMessage(this, cannotShow(path));
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(img));
    Image1->setScaledContents(true);
}

void TMainForm::Mp1Click() {
    PlayerState& s = State();
    Image1->show();
    s.CoverHidden = false;
    const QString chosen = platform::openFileName(this, {}, {}, cover::dialogFilter());
    if (chosen.isEmpty()) return;
    if (!isFile(chosen)) {
        platform::showMessage(this, FileMissing);
        return;
    }
    if (chosen.size() > cover::MaxPathUnits) return;
    // Decoded before it is stored, so a picture that cannot be shown never
    // replaces a working cover.
    const QImage img = cover::readPicture(chosen);
    if (img.isNull()) {
        platform::showMessage(this, cannotShow(chosen));
        return;
    }
    const records::IoStatus st =
        records::replaceFile(DataPath(CoverFile), cover::encodePath(chosen));
    if (!st) {
        platform::showError(this, st.message);
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(img));
    Image1->setScaledContents(true);
}

void TMainForm::Mp2Click() {
    const QString coverFile = DataPath(CoverFile);
    if (!QFileInfo::exists(coverFile)) return;
    if (std::remove(QFile::encodeName(coverFile).constData()) != 0)
        platform::showError(this, records::IoStatus::fromErrno(errno).message);
}

void TMainForm::h1Click() {
    PlayerState& s = State();
    if (s.CoverHidden) {
        Image1->show();
        s.CoverHidden = false;
    } else {
        Image1->hide();
        s.CoverHidden = true;
    }
}
