// The cover picture shown while no video plays: loaded at start-up from the
// path stored in Kavelo_cover.ini, replaced, forgotten, hidden and shown.
#include "app/cover_file.h"
#include "app/main_window.h"
#include "app/player_state.h"
#include "photo/codecs/imaging.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/screen.h"
#include "platform/wait_for.h"
#include "records/safe_file.h"
#include "texts/program_texts.h"
#include <QCoreApplication>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QThreadPool>
#include <QTimer>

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

QByteArray pictureFormat(const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) return "jpeg";
    if (ext == QLatin1String("bmp")) return "bmp";
    if (ext == QLatin1String("ico")) return "ico";
    // Metafiles are drawn by the imaging layer, chosen by content; a file that
    // is no metafile stays undecodable.
    if (ext == QLatin1String("emf") || ext == QLatin1String("wmf")) return "metafile";
    return {}; // unknown extensions
}

QSize decodeBound() {
    const platform::ScreenMetrics m = platform::screenMetrics();
    const QScreen* scr = QGuiApplication::primaryScreen();
    const qreal dpr = scr ? scr->devicePixelRatio() : 1.0;
    return (QSizeF(qMax(1, m.width), qMax(1, m.height)) * dpr).toSize();
}

namespace {
std::shared_ptr<photo::DecodeJob> startDecode(const QString& path) {
    const QByteArray format = pictureFormat(path);
    if (format.isEmpty()) return nullptr;
    return photo::DecodeJob::start(QThreadPool::globalInstance(), path,
                                   photo::fitInto(decodeBound()),
                                   {photo::ThumbnailBudget, nullptr, format});
}
} // namespace

QImage readPicture(const QString& path) {
    const std::shared_ptr<photo::DecodeJob> job = startDecode(path);
    if (!job) return {};
    // The window goes on painting while a large picture decodes; input waits
    // until it is in, so no command runs inside this one.
    platform::WaitFor wait(platform::Input::Held);
    job->whenDone(wait.finisher());
    wait.run();
    return job->wait().image;
}

QString dialogFilter() {
    return QCoreApplication::translate("cover", "All (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf);;"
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

QString cannotShow(const QString& path) {
    return QCoreApplication::translate("cover", "The picture cannot be shown: ") + path;
}

} // namespace

void TMainForm::LoadCover() {
    // A file longer than the program writes: its first 2000 code units. An
    // unreadable cover file, or one that is not a regular file (a FIFO would
    // block the start), leaves the default, like a missing one.
    const auto bytes = records::readFileHead(DataPath(CoverFile), 2 * cover::MaxPathUnits);
    if (!bytes) return;
    const QString path = cover::decodePath(*bytes);
    if (!platform::isPresentNonFolder(path)) return;
    // Decoded on a thread, so a large picture never holds up the window; the
    // default cover shows until it is in.
    const std::shared_ptr<photo::DecodeJob> job = cover::startDecode(path);
    m_coverPending = true;
    auto shown = [this, path, job] {
        const QImage img = job ? job->wait().image : QImage();
        m_coverPending = false;
        if (img.isNull()) {
            platform::showMessage(this, cannotShow(path));
            return;
        }
        Image1->setPixmap(QPixmap::fromImage(img));
        Image1->setScaledContents(true);
    };
    if (!job) {
        QTimer::singleShot(0, this, shown);
        return;
    }
    job->whenDone(m_delivery.deliver(shown));
}

void TMainForm::Mp1Click() {
    PlayerState& s = State();
    Image1->show();
    s.CoverHidden = false;
    const QString chosen = platform::openFileName(this, {}, {}, cover::dialogFilter());
    if (chosen.isEmpty()) return;
    if (!platform::isPresentNonFolder(chosen)) {
        platform::showMessage(this, texts::FileMissing());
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
