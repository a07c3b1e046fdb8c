#include "photo/compress_window.h"

#include "photo/colors.h"
#include "photo/file_ops.h"
#include "photo/photo_state.h"
#include "photo/picture_jobs.h"
#include "photo/tool_rules.h"
#include "photo/tool_window_parts.h"
#include "platform/dialogs.h"
#include "platform/keyboard.h"
#include "widgets/Panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QProgressBar>
#include <QSlider>

TForm9g::TForm9g(QWidget* viewer) : QDialog(viewer) {
    setObjectName("Form9g");
    setWindowTitle("To compress a photo");
    setModal(true);
    setFixedSize(514, 223);
    photo::setWindowColor(this, 11532822);

    Label1 = new photo::TReadyLabel(this);
    Label1->setGeometry(190, 8, 200, 24);

    Panel3 = new TPanel(this, "Panel3");
    Panel3->setColor(photo::tcolor(11532822));
    Panel3->setGeometry(16, 40, 482, 80);
    Label2 = new QLabel("Choose size of compression", Panel3);
    Label2->setObjectName("Label2");
    Label2->setGeometry(10, 4, 300, 20);
    TrackBar1 = new QSlider(Qt::Horizontal, Panel3);
    TrackBar1->setObjectName("TrackBar1");
    TrackBar1->setRange(0, 100);
    TrackBar1->setSingleStep(2);
    TrackBar1->setPageStep(10);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setTickInterval(10);
    TrackBar1->setValue(70);
    TrackBar1->setGeometry(10, 30, 400, 36);
    Label3 = new QLabel("70", Panel3);
    Label3->setObjectName("Label3");
    Label3->setGeometry(420, 36, 50, 20);
    Panel4 = new TPanel(this, "Panel4");
    Panel4->setColor(photo::tcolor(11532822));
    Panel4->setGeometry(Panel3->geometry());
    Gauge1 = photo::makeGauge(Panel4);
    Gauge1->setGeometry(10, 28, 462, 24);
    Panel4->hide();

    CheckBox1 = new QCheckBox("To compress all files", this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setGeometry(24, 132, 300, 24);
    Panel1 = photo::makeToolButton(this, "Panel1", "To execute");
    Panel1->setGeometry(100, 176, 130, 32);
    Panel2 = photo::makeToolButton(this, "Panel2", "To close");
    Panel2->setGeometry(284, 176, 130, 32);

    connect(TrackBar1, &QSlider::valueChanged, this, &TForm9g::TrackBar1Change);
    connect(Panel1, &TPanel::clicked, this, &TForm9g::Panel1Click);
    connect(Panel2, &TPanel::clicked, this, &TForm9g::Panel2Click);
}

void TForm9g::TrackBar1Change(int position) {
    Label3->setText(QString::number(position));
}

void TForm9g::Panel1Click() {
    if (m_running) return;
    Label1->hide();
    const int quality = TrackBar1->value();
    if (CheckBox1->isChecked())
        compressAll(quality);
    else
        compressOne(quality);
}

void TForm9g::compressOne(int quality) {
    const QString source = photo::currentPicture();
    if (source.isEmpty() || !QFileInfo(source).isFile()) {
        platform::showMessage(this, photo::NoFileText);
        return;
    }
    const QString chosen =
        platform::saveFileName(this, windowTitle(), source, {}, /*askOverwrite=*/false);
    activateWindow();
    if (chosen.isEmpty()) return;
    const QString output = photo::singleOutputName(chosen, source, "jpg");
    if (QFileInfo::exists(output)) {
        platform::showMessage(this, photo::NameClashText);
        return;
    }
    m_running = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const photo::JobOutcome o = photo::runSingle(
        output,
        [source, quality](QByteArray* out, QString* err) {
            return photo::compressPicture(source, quality, out, err);
        },
        &error);
    QApplication::restoreOverrideCursor();
    m_running = false;
    if (o == photo::JobOutcome::Written)
        Label1->show();
    else
        platform::showError(this, QStringLiteral("The photo is not compressed.\n%1: %2")
                                      .arg(source, error));
}

void TForm9g::compressAll(int quality) {
    const PhotoViewerState& s = Photo();
    Gauge1->setRange(0, std::max(1, s.PhotoLastIndex));
    const QString chosen = platform::saveFileName(
        this, windowTitle(), photo::pictureFolder() + "/The compressed photo1", {}, false);
    activateWindow();
    if (chosen.isEmpty()) return;
    const QString folder = photo::compressFolderName(chosen);
    if (QFileInfo(folder).isDir()) {
        platform::showMessage(this, photo::FolderExistsText);
        return;
    }
    if (!photo::makeRunFolder(this, folder)) return;
    Panel4->show();
    m_running = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);

    const QStringList files = s.PhotoFiles;
    auto sameName = [&](int i) { return folder + u'/' + photo::fileNameOf(files[i]); };
    photo::BatchHooks hooks;
    hooks.stop = platform::ctrlHeld;
    hooks.dependsOn = sameName;
    hooks.decide = [&](int i) -> std::optional<photo::BatchJob> {
        const QString source = files[i];
        // Whether a file of the source's own name is there decides; the output is ".jpg".
        if (!QFileInfo(source).isFile() || QFileInfo::exists(sameName(i))) return std::nullopt;
        return photo::BatchJob{photo::replaceExtension(sameName(i), ".jpg"),
                               [source, quality](QByteArray* out, QString* err) {
                                   return photo::compressPicture(source, quality, out, err);
                               }};
    };
    hooks.finished = [this](int i) { Gauge1->setValue(i); };
    const photo::BatchResult r = photo::runBatch(int(files.size()), hooks);

    if (r.written > 0)
        Label1->show();
    else
        photo::removeRunFolder(this, folder);
    Gauge1->setValue(0);
    Panel4->hide();
    QApplication::restoreOverrideCursor();
    m_running = false;
    photo::reportFailures(this, r);
}

void TForm9g::Panel2Click() {
    close();
}

void TForm9g::closeEvent(QCloseEvent* e) {
    // A run in progress finishes first (Ctrl stops it).
    if (m_running)
        e->ignore();
    else
        QDialog::closeEvent(e);
}

void TForm9g::reject() {
    if (!m_running) QDialog::reject();
}
