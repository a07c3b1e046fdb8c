/*
 * Lets the user pick a JPEG quality and re-encodes the current picture, or the whole list, with
 * it. Panel1Click reads the slider and the check box and passes the quality to compressOne or
 * compressAll. Both ask for a name first and return when it is empty; the encoding is
 * photo::compressPicture, wrapped in a lambda for runOne or runOverList. A single picture ends
 * with Label1 or an error box, while a run makes its folder, covers the slider with the gauge and
 * hands its result to finishRun.
 */
#include "photo/tools/compress_window.h"
#include "platform/file_names.h"
#include <QCoreApplication>

#include "photo/colors.h"
#include "photo/ops/file_ops.h"
#include "photo/photo_state.h"
#include "photo/tools/picture_jobs.h"
#include "photo/tools/tool_rules.h"
#include "photo/tools/tool_window_parts.h"
#include "platform/dialogs.h"
#include "widgets/panel.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QProgressBar>
#include <QSlider>

TForm9g::TForm9g(QWidget* viewer)
    : TToolWindow(viewer, "Form9g", QCoreApplication::translate("TForm9g", "To compress a photo"),
                  QSize(514, 223), 11532822) {

    Label1 = new photo::TReadyLabel(this);
    Label1->setGeometry(190, 8, 200, 24);

    Panel3 = new TPanel(this, "Panel3");
    Panel3->setColor(photo::tcolor(11532822));
    Panel3->setGeometry(16, 40, 482, 80);
    Label2 =
        new QLabel(QCoreApplication::translate("TForm9g", "Choose size of compression"), Panel3);
    Label2->setObjectName("Label2");
    Label2->setGeometry(10, 4, 300, 20);
    TrackBar1 = new QSlider(Qt::Horizontal, Panel3);
    TrackBar1->setObjectName("TrackBar1");
    TrackBar1->setRange(0, 100);
    TrackBar1->setSingleStep(2);
    TrackBar1->setPageStep(10);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setTickInterval(10);
    // Set before the signal is connected below, so TrackBar1Change does not run for it; Label3's
    // starting text "70" has to be kept equal to this value by hand.
    TrackBar1->setValue(70);
    TrackBar1->setGeometry(10, 30, 400, 36);
    Label3 = new QLabel("70", Panel3);
    Label3->setObjectName("Label3");
    Label3->setGeometry(420, 36, 50, 20);
    Panel4 = new TPanel(this, "Panel4");
    Panel4->setColor(photo::tcolor(11532822));
    // The same place as Panel3, and created later, so it lies on top and hides the slider whenever
    // it is shown.
    Panel4->setGeometry(Panel3->geometry());
    Gauge1 = photo::makeGauge(Panel4);
    Gauge1->setGeometry(10, 28, 462, 24);
    Panel4->hide();

    CheckBox1 =
        new QCheckBox(QCoreApplication::translate("TForm9g", "To compress all files"), this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setGeometry(24, 132, 300, 24);
    makeButtons(100, 284, 176);

    connect(TrackBar1, &QSlider::valueChanged, this, &TForm9g::TrackBar1Change);
    connect(Panel1, &TPanel::clicked, this, &TForm9g::Panel1Click);
}

void TForm9g::TrackBar1Change(int position) {
    Label3->setText(QString::number(position));
}

void TForm9g::Panel1Click() {
    // Window events go on being handled while pictures are worked on, so a click can arrive in the
    // middle of a run; it must not start a second one.
    if (m_running) return;
    // Takes down the label of an earlier success, so that it cannot be read as the result of this
    // attempt.
    Label1->hide();
    // Read once and passed on by value: moving the slider later does not alter the work under way.
    const int quality = TrackBar1->value();
    if (CheckBox1->isChecked())
        compressAll(quality);
    else
        compressOne(quality);
}

void TForm9g::compressOne(int quality) {
    const QString source = sourcePicture();
    if (source.isEmpty()) return;
    const QString chosen = askName(source);
    if (chosen.isEmpty()) return;
    const QString output = photo::singleOutputName(chosen, source, "jpg");
    if (nameTaken(output)) return;
    QString error;
    const photo::JobOutcome o = runOne(
        source, output,
        [source, quality](QByteArray* out, QString* err) {
            return photo::compressPicture(source, quality, out, err);
        },
        &error);
    // compressPicture gives Written or Failed, and on Failed the reason is in error, which is
    // appended to the message.
    if (o == photo::JobOutcome::Written)
        Label1->show();
    else
        platform::showError(
            this, QCoreApplication::translate("TForm9g", "The photo is not compressed.\n") + error);
}

void TForm9g::compressAll(int quality) {
    const PhotoViewerState& s = Photo();
    // With PhotoLastIndex 0 the range would become 0..0, which Qt draws as a busy bar; the lower
    // bound of 1 prevents that.
    Gauge1->setRange(0, std::max(1, s.PhotoLastIndex));
    const QString chosen = askFolderName("The compressed photo1");
    if (chosen.isEmpty()) return;
    const QString folder = photo::compressFolderName(chosen);
    // An existing folder ends the attempt, so the new pictures are not mixed with files already
    // there.
    if (platform::isFolder(folder)) {
        platform::showMessage(this, photo::FolderExistsText());
        return;
    }
    if (!photo::makeRunFolder(this, folder)) return;
    Panel4->show();
    beginRun();
    // The output is ".jpg" whatever the source's own name.
    const photo::BatchResult r =
        runOverList(folder, [quality](const QString& source, const QString& sameName) {
            // Called once for a picture to decide its output name and its work; the encoding
            // happens later, when the work is run.
            return photo::BatchJob{photo::replaceExtension(sameName, ".jpg"),
                                   [source, quality](QByteArray* out, QString* err) {
                                       return photo::compressPicture(source, quality, out, err);
                                   }};
        });
    Panel4->hide();
    finishRun(folder, r);
}
