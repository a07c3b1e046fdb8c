#include "photo/tool_window_parts.h"

#include "photo/colors.h"
#include "photo/folder_scan.h"
#include "photo/photo_state.h"
#include "photo/picture_jobs.h"
#include "platform/dialogs.h"
#include "widgets/Panel.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace photo {

TReadyLabel::TReadyLabel(QWidget* parent) : QLabel(QStringLiteral("IT IS READY"), parent) {
    setObjectName("Label1");
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    setPalette(p);
    QFont f = font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    setFont(f);
    hide();
}

void TReadyLabel::mousePressEvent(QMouseEvent*) {
    hide();
}

TPanel* makeToolButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* p = new TPanel(parent, name);
    p->setCaption(caption);
    p->setColor(QColor(0, 255, 255));
    p->setButtonLook(true);
    return p;
}

QProgressBar* makeGauge(QWidget* parent) {
    auto* g = new QProgressBar(parent);
    g->setObjectName("Gauge1");
    g->setTextVisible(false);
    g->setRange(0, 1);
    g->setValue(0);
    QPalette p = g->palette();
    p.setColor(QPalette::Base, QColor(0, 255, 255));        // clAqua
    p.setColor(QPalette::Highlight, photo::tcolor(16745997)); // the bar
    g->setPalette(p);
    return g;
}

void setWindowColor(QWidget* w, unsigned color) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, photo::tcolor(color));
    w->setPalette(pal);
}

QString currentPicture() {
    const PhotoViewerState& s = Photo();
    if (s.PhotoIndex < 0 || s.PhotoIndex >= s.PhotoFiles.size()) return {};
    return s.PhotoFiles[s.PhotoIndex];
}

QString pictureFolder() {
    const PhotoViewerState& s = Photo();
    const QString entry = currentPicture();
    if (!entry.isEmpty()) return folderOf(entry);
    return s.PhotoFiles.isEmpty() ? QDir::homePath() : folderOf(s.PhotoFiles.first());
}

bool makeRunFolder(QWidget* parent, const QString& folder) {
    if (::mkdir(QFile::encodeName(folder).constData(), 0777) == 0) return true;
    platform::showError(parent, QStringLiteral("The folder %1 cannot be made: %2")
                                    .arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
    return false;
}

void removeRunFolder(QWidget* parent, const QString& folder) {
    if (!QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        return;
    if (::rmdir(QFile::encodeName(folder).constData()) == 0) return;
    platform::showError(parent, QStringLiteral("The folder %1 cannot be removed: %2")
                                    .arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
}

void reportFailures(QWidget* parent, const BatchResult& r) {
    if (r.failed == 0) return;
    constexpr int Shown = 10;
    QStringList lines = r.failures.mid(0, Shown);
    if (r.failures.size() > Shown) lines << QStringLiteral("...");
    platform::showError(parent, QStringLiteral("%1 of the pictures could not be written:\n%2")
                                    .arg(r.failed)
                                    .arg(lines.join(u'\n')));
}

} // namespace photo
