/*
 * Builds the window that converts, copies or moves pictures, and turns its clicks into runs. A
 * press on one of three labels reaches the window through an event filter, which sets ToolMode and
 * swaps the panel of choices. The execute button then reads ToolMode and the checked radio button,
 * and starts a single conversion, a conversion of the list, or a copy or move of one format
 * family. Conversions hand their work to the base window as lambdas, while the family run walks
 * the list itself between beginRun and finishRun. Both runs over the list write into a newly made
 * folder and collect their outcome in a BatchResult.
 */
#include "photo/tools/transform_window.h"
#include "platform/file_names.h"
#include <QCoreApplication>

#include "photo/cache/folder_scan.h"
#include "photo/codecs/imaging.h"
#include "photo/colors.h"
#include "photo/ops/file_ops.h"
#include "photo/photo_state.h"
#include "photo/tools/picture_jobs.h"
#include "photo/tools/tool_rules.h"
#include "photo/tools/tool_window_parts.h"
#include "platform/dialogs.h"
#include "platform/keyboard.h"
#include "platform/wait_for.h"
#include "widgets/panel.h"
#include "widgets/press_label.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QRadioButton>

namespace {
const QColor Navy(0, 0, 128);

void setTextColor(QLabel* l, const QColor& c) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

} // namespace

TForm10g::TForm10g(QWidget* viewer)
    : TToolWindow(viewer, "Form10g",
                  QCoreApplication::translate("TForm10g", "To transform a photo"), QSize(472, 303),
                  11532822) {

    // The base leaves Gauge1 and Label1 null, so they are made here before any run can use them.
    Gauge1 = photo::makeGauge(this);
    Gauge1->setGeometry(16, 10, 440, 16);
    Label1 = new photo::TReadyLabel(this);
    Label1->setGeometry(170, 32, 200, 24);

    auto modeLabel = [&](const QString& name, const QString& text, int y) {
        auto* l = new TPressLabel(text, this);
        l->setObjectName(name);
        l->setGeometry(24, y, 300, 22);
        l->setCursor(Qt::PointingHandCursor);
        QFont f = l->font();
        f.setUnderline(true);
        l->setFont(f);
        setTextColor(l, Navy);
        // The label's presses pass through this window's eventFilter, which tells the labels apart
        // by pointer.
        l->installEventFilter(this);
        return l;
    };
    Label2 = modeLabel("Label2",
                       QCoreApplication::translate("TForm10g", "To transform to other format"), 62);
    Label3 = modeLabel(
        "Label3", QCoreApplication::translate("TForm10g", "To copy all files of a format"), 88);
    Label4 = modeLabel(
        "Label4", QCoreApplication::translate("TForm10g", "To move all files of a format"), 114);
    CheckBox1 = new QCheckBox(QCoreApplication::translate("TForm10g", "All files"), this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setGeometry(330, 62, 130, 22);
    CheckBox2 = new QCheckBox(QCoreApplication::translate("TForm10g", "One expansion"), this);
    CheckBox2->setObjectName("CheckBox2");
    CheckBox2->setGeometry(330, 100, 130, 22);

    Panel3 = new TPanel(this, "Panel3");
    Panel3->setColor(photo::tcolor(11532822));
    Panel3->setFrameShape(QFrame::Box);
    Panel3->setGeometry(16, 146, 440, 80);
    const QStringList targetNames{"BMP", "JPEG", "GIF", "TIFF", "PNG"};
    // Qt makes radio buttons exclusive among siblings, so these children of Panel3 form one group
    // and the families in Panel4 another; checking one leaves the other group alone.
    for (int i = 0; i < targetNames.size(); ++i) {
        auto* r = new QRadioButton(targetNames[i], Panel3);
        r->setObjectName(QString("RadioButton%1").arg(i + 1));
        r->setGeometry(12 + 86 * i, 28, 80, 24);
        Targets << r;
    }
    // A child of Panel3 with its full size, so showing it covers the target buttons and hiding it
    // uncovers them.
    Panel4 = new TPanel(Panel3, "Panel4");
    Panel4->setColor(photo::tcolor(11532822));
    Panel4->setGeometry(0, 0, 440, 80);
    const QStringList familyNames{"BMP", "JPEG", "GIF", "TIFF", "PNG", "EMF", "WMF", "ICO"};
    for (int i = 0; i < familyNames.size(); ++i) {
        auto* r = new QRadioButton(familyNames[i], Panel4);
        r->setObjectName(QString("RadioButton%1").arg(i + 6));
        // Five buttons to a row: ICO, at i = 7, lands in column 2 of the second row, at x = 12 +
        // 86 * 2 = 184 and y = 44.
        r->setGeometry(12 + 86 * (i % 5), i < 5 ? 12 : 44, 80, 24);
        Families << r;
    }
    // A family is checked from the start, but no target is, so a conversion needs a choice first.
    Families[1]->setChecked(true);
    Panel4->hide();
    Panel3->hide();

    makeButtons(80, 262, 250);
    connect(Panel1, &TPanel::clicked, this, &TForm10g::Panel1Click);
}

// Presses choose a mode only while no run is going. The event is passed on to the base in either
// case, so the label still gets it.
bool TForm10g::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && !m_running) {
        if (watched == Label2) chooseMode(1);
        if (watched == Label3) chooseMode(2);
        if (watched == Label4) chooseMode(3);
    }
    return QDialog::eventFilter(watched, event);
}

void TForm10g::chooseMode(int mode) {
    Label1->hide();
    ToolMode = mode;
    Panel3->show();
    Panel4->setVisible(mode == 2 || mode == 3);
    setTextColor(Label2, mode == 1 ? Qt::red : Navy);
    setTextColor(Label3, mode == 2 ? Qt::red : Navy);
    setTextColor(Label4, mode == 3 ? Qt::red : Navy);
}

void TForm10g::Panel1Click() {
    // Events can be handled during a run, so a second click must not start another one inside it.
    if (m_running || ToolMode == 0) return;
    Label1->hide();
    if (ToolMode == 1) {
        // Choices count from 1, so 0 can mean none checked: PNG, at i = 4, gives 5. With none
        // checked the click does nothing.
        int choice = 0;
        for (int i = 0; i < Targets.size(); ++i)
            if (Targets[i]->isChecked()) choice = i + 1;
        if (choice == 0) return;
        const photo::OutputType t = photo::chosenType(choice);
        TargetExt = t.shortExt;
        TargetMime = t.mime;
        AnySaved = false;
        if (CheckBox1->isChecked())
            convertAll();
        else
            convertOne();
    } else {
        copyOrMoveFamily();
    }
}

void TForm10g::convertOne() {
    const QString source = sourcePicture();
    if (source.isEmpty()) return;
    const QString chosen = askName(source);
    if (chosen.isEmpty()) return;
    const QString output = photo::singleOutputName(chosen, source, TargetExt);
    // Checked on the final name built from the answer, the source and the target extension, not on
    // the answer alone.
    if (nameTaken(output)) return;
    QString error;
    const QString mime = TargetMime;
    const photo::JobOutcome o = runOne(
        source, output,
        [source, mime](QByteArray* out, QString* err) {
            return photo::convertPicture(source, mime, out, err);
        },
        &error);
    if (o == photo::JobOutcome::Written)
        Label1->show();
    else
        platform::showMessage(this, photo::notTransformedText(TargetExt));
}

void TForm10g::convertAll() {
    const PhotoViewerState& s = Photo();
    const QString folder = askRunFolder(QStringLiteral("Photo1 of a format ") + TargetExt);
    if (folder.isEmpty()) return;
    // A QProgressBar with the range 0 to 0 shows a busy indicator, so the maximum is at least 1
    // even when PhotoLastIndex is 0.
    Gauge1->setRange(0, std::max(1, s.PhotoLastIndex));
    // A negative result means no encoder for the type. The folder exists by now but the run has
    // not begun, so it is removed here and not by finishRun.
    if (photo::FindEncoderClsid(TargetMime, nullptr) < 0) {
        platform::showMessage(this, photo::notTransformedText(TargetExt));
        photo::removeRunFolder(this, folder);
        return;
    }
    beginRun();
    const QString ext = u'.' + TargetExt, mime = TargetMime;
    const photo::BatchResult r =
        runOverList(folder, [ext, mime](const QString& source, const QString& sameName) {
            // The result keeps the source's base name in the new folder and changes only the
            // extension.
            return photo::BatchJob{photo::replaceExtension(sameName, ext),
                                   [source, mime](QByteArray* out, QString* err) {
                                       return photo::convertPicture(source, mime, out, err);
                                   }};
        });
    AnySaved = r.written > 0;
    finishRun(folder, r, photo::notTransformedText(TargetExt));
}

void TForm10g::copyOrMoveFamily() {
    const PhotoViewerState& s = Photo();
    GroupCode = 0;
    for (int i = 0; i < Families.size(); ++i)
        if (Families[i]->isChecked()) GroupCode = i + 1;
    if (GroupCode == 0) return;
    const QString shortExt = photo::familyShortExt(GroupCode);
    // Read once before the run, as is the mode, so a change made in the window while events are
    // handled cannot split a run between two settings.
    const bool oneExpansion = CheckBox2->isChecked();
    const bool move = ToolMode == 3;

    const QString folder = askRunFolder(QStringLiteral("Photo1 of a format ") + shortExt);
    if (folder.isEmpty()) return;
    Gauge1->setRange(0, std::max(1, s.PhotoLastIndex));
    beginRun();

    // A copy of the list, so the loop's indexes and references hold even if the viewer's list
    // changes during the run.
    const QStringList files = s.PhotoFiles;
    photo::BatchResult r;
    for (int i = 0; i < files.size(); ++i) {
        // Looked at between pictures, so the one in hand is finished and those already written
        // stay.
        if (platform::ctrlHeld()) break;
        const QString& source = files[i];
        if (!platform::isRegularFile(source)) continue;
        if (photo::inFamily(GroupCode, photo::lowerExtension(source))) {
            QString target = folder + u'/' + photo::fileNameOf(source);
            // With one extension for the family, two sources that differ only in extension get the
            // same target; the first takes it and the check below skips the second.
            if (oneExpansion) target = photo::replaceExtension(target, u'.' + shortExt);
            // A taken name is passed over without counting as written or failed, so nothing is
            // overwritten.
            if (!platform::fileExists(target)) {
                QString error;
                if (move) {
                    if (photo::movePictureFile(source, target)) {
                        ++r.written;
                    } else {
                        // Unlike a failed copy, a failed move is noted and the run goes on with
                        // the next picture.
                        ++r.failed;
                        r.failures << source + QCoreApplication::translate("TForm10g",
                                                                           ": cannot be moved");
                    }
                } else {
                    if (!photo::blockCopy(source, target, &error)) {
                        // A failed copy ends the run.
                        ++r.failed;
                        r.failures << error;
                        break;
                    }
                    ++r.written;
                    platform::letEventsRun(platform::Input::Handled); // once per picture copied
                }
            }
        }
        // The value is the place in the whole list, so pictures of other families advance the bar
        // too.
        if (!move) Gauge1->setValue(i);
    }

    // No text is given for an empty result, so a run that wrote nothing just has its folder
    // removed, and any failures are still reported.
    finishRun(folder, r);
}
