/*
 * Builds the scaling window's controls and turns what is typed into resize work. The check box
 * selects the mode: Panel6 with Panel4 for one picture, Panel5 for the whole list. Panel1 starts
 * the work: the numbers are checked first, then the source and the output name or folder, and only
 * then does runOne or runOverList lead to photo::scalePicture with a function giving the new size.
 * ScaleRatio, taken from the viewer's state when the window is shown, links the two size fields.
 * While m_running is set, typing and a second start are refused, because window events are still
 * processed during a run.
 */
#include "photo/tools/scale_window.h"
#include <QCoreApplication>

#include "photo/codecs/imaging.h"
#include "photo/colors.h"
#include "photo/ops/file_ops.h"
#include "photo/photo_state.h"
#include "photo/tools/picture_jobs.h"
#include "photo/tools/tool_rules.h"
#include "photo/tools/tool_window_parts.h"
#include "platform/dialogs.h"
#include "widgets/panel.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace {
constexpr unsigned WindowColor = 13367599;

QLineEdit* makeEdit(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // Seven characters hold at most 9999999, which fits an int. setText cuts longer text at the
    // same limit: a computed height of 1000000000 shows as 1000000, which checkScale still finds
    // too big.
    e->setMaxLength(7);
    e->setContextMenuPolicy(Qt::NoContextMenu); // no paste
    e->setAcceptDrops(false);
    // Text that comes without a key press (the middle button pastes the X
    // selection) is held to digits as well.
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

QLabel* makeLabel(QWidget* parent, const QString& text, QRect r) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(r);
    return l;
}

// Call it for a failed check only: any value but Small, Ok included, shows the big-scale message.
void showScaleCheck(QWidget* parent, photo::ScaleCheck c) {
    platform::showMessage(parent, c == photo::ScaleCheck::Small ? photo::ScaleSmallText()
                                                                : photo::ScaleBigText());
}
} // namespace

// Gauge1 and Label1 must exist before a run starts, since the base class's runOverList and
// finishRun use them.
TForm11g::TForm11g(QWidget* viewer)
    : TToolWindow(viewer, "Form11g",
                  QCoreApplication::translate("TForm11g", "Scaling of the Photo"), QSize(501, 317),
                  WindowColor) {

    Gauge1 = photo::makeGauge(this);
    Gauge1->setGeometry(16, 10, 469, 16);
    Label1 = new photo::TReadyLabel(this);
    Label1->setGeometry(180, 32, 200, 24);
    makeLabel(this, QCoreApplication::translate("TForm11g", "Fhoto"), QRect(24, 62, 60, 20))
        ->setObjectName("Label6");
    Label4 = makeLabel(this, {}, QRect(90, 62, 200, 20));
    Label4->setObjectName("Label4");

    Panel6 = new TPanel(this, "Panel6");
    Panel6->setColor(photo::tcolor(WindowColor));
    Panel6->setGeometry(16, 90, 469, 70);
    makeLabel(Panel6, QCoreApplication::translate("TForm11g", "Width"), QRect(20, 8, 100, 20))
        ->setObjectName("Label8");
    Edit3 = makeEdit(Panel6, "Edit3");
    Edit3->setGeometry(20, 32, 120, 26);
    makeLabel(Panel6, QCoreApplication::translate("TForm11g", "Height"), QRect(180, 8, 100, 20))
        ->setObjectName("Label9");
    Edit4 = makeEdit(Panel6, "Edit4");
    Edit4->setGeometry(180, 32, 120, 26);

    // Panel5 lies exactly over Panel6 and starts hidden to match the unchecked CheckBox1;
    // CheckBox1Click keeps just one of the two visible.
    Panel5 = new TPanel(this, "Panel5");
    Panel5->setColor(photo::tcolor(WindowColor));
    Panel5->setGeometry(Panel6->geometry());
    makeLabel(Panel5, QCoreApplication::translate("TForm11g", "Change of scale of a photo"),
              QRect(10, 4, 250, 20))
        ->setObjectName("Label3");
    Edit1 = makeEdit(Panel5, "Edit1");
    Edit1->setGeometry(10, 32, 70, 26);
    makeLabel(Panel5, ",", QRect(84, 36, 8, 20))->setObjectName("Label2");
    Edit2 = makeEdit(Panel5, "Edit2");
    Edit2->setGeometry(94, 32, 70, 26);
    Panel3 =
        photo::makeToolButton(Panel5, "Panel3", QCoreApplication::translate("TForm11g", "Result"));
    Panel3->setGeometry(180, 30, 80, 30);
    makeLabel(Panel5, QCoreApplication::translate("TForm11g", "Result"), QRect(276, 10, 80, 20))
        ->setObjectName("Label7");
    Label5 = makeLabel(Panel5, {}, QRect(276, 36, 180, 20));
    Label5->setObjectName("Label5");
    Panel5->hide();

    CheckBox1 = new QCheckBox(QCoreApplication::translate("TForm11g", "All files"), this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setGeometry(330, 62, 150, 22);

    Panel4 = new TPanel(this, "Panel4");
    Panel4->setColor(photo::tcolor(WindowColor));
    Panel4->setFrameShape(QFrame::Box);
    Panel4->setGeometry(16, 170, 469, 50);
    // The names stand in the order of chosenType's choices 1 to 5, so the two lists must change
    // together. The buttons exclude one another because they share the parent Panel4. None is
    // checked at first, which scaleOne takes as the source's own format.
    const QStringList names{"BMP", "JPEG", "GIF", "TIFF", "PNG"};
    for (int i = 0; i < names.size(); ++i) {
        auto* r = new QRadioButton(names[i], Panel4);
        r->setObjectName(QString("RadioButton%1").arg(i + 1));
        r->setGeometry(14 + 90 * i, 12, 84, 24);
        Formats << r;
    }

    // makeButtons creates Panel1, so it has to run before Panel1's clicked signal is connected
    // below.
    makeButtons(90, 280, 260);

    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4})
        e->installEventFilter(this);
    connect(CheckBox1, &QCheckBox::clicked, this, &TForm11g::CheckBox1Click);
    // textEdited is emitted for the user's edits but not for setText, so the two slots do not set
    // each other off when one field fills the other.
    connect(Edit3, &QLineEdit::textEdited, this, &TForm11g::Edit3Change);
    connect(Edit4, &QLineEdit::textEdited, this, &TForm11g::Edit4Change);
    connect(Panel3, &TPanel::clicked, this, &TForm11g::Panel3Click);
    connect(Panel1, &TPanel::clicked, this, &TForm11g::Panel1Click);
}

void TForm11g::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    const PhotoViewerState& s = Photo();
    Label4->setText(QString::number(s.PhotoWidth) + " / " + QString::number(s.PhotoHeight));
    // A height of 0 gives the ratio 0, for which both linked fields compute 0. A 4000 x 3000
    // picture gives 1.333, so a typed width of 800 fills in a height of 600.
    ScaleRatio = s.PhotoHeight > 0 ? double(s.PhotoWidth) / s.PhotoHeight : 0.0;
}

bool TForm11g::eventFilter(QObject* watched, QEvent* event) {
    // The size fields take the digits of the main block, Backspace and Delete;
    // the caret keys move; nothing else reaches them.
    if (event->type() == QEvent::KeyPress &&
        (watched == Edit1 || watched == Edit2 || watched == Edit3 || watched == Edit4)) {
        auto* k = static_cast<QKeyEvent*>(event);
        const int key = k->key();
        // Digits from the keypad, or pressed with Ctrl or Alt, do not count as digits here.
        // Returning true below drops the key press before the field sees it.
        const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9 &&
                           !k->modifiers().testFlag(Qt::KeypadModifier) &&
                           !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        const bool editing = key == Qt::Key_Backspace || key == Qt::Key_Delete;
        const bool moving = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home ||
                            key == Qt::Key_End || key == Qt::Key_Tab || key == Qt::Key_Backtab;
        if (m_running && (digit || editing)) return true;
        if (!digit && !editing && !moving) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm11g::CheckBox1Click() {
    Label1->hide();
    const bool all = CheckBox1->isChecked();
    Panel4->setVisible(!all);
    Panel5->setVisible(all);
    Panel6->setVisible(!all);
}

// An emptied field empties its partner, so scaleOne finds no number there instead of an outdated
// size.
void TForm11g::Edit3Change() {
    if (Edit3->text().isEmpty())
        Edit4->clear();
    else
        Edit4->setText(QString::number(photo::heightForWidth(Edit3->text().toInt(), ScaleRatio)));
}

void TForm11g::Edit4Change() {
    if (Edit4->text().isEmpty())
        Edit3->clear();
    else
        Edit3->setText(QString::number(photo::widthForHeight(Edit4->text().toInt(), ScaleRatio)));
}

std::optional<double> TForm11g::divisor() {
    const std::optional<double> d = photo::parseDivisor(Edit1->text(), Edit2->text());
    if (!d) {
        platform::showMessage(this, photo::NumberZeroText());
        return std::nullopt;
    }
    // A typed 0 is a number and passes the test above. It is refused here because dividedSize
    // would answer with an invalid size, which checkScale would report as too small.
    if (*d <= 0) {
        platform::showError(this,
                            QCoreApplication::translate("TForm11g", "The divisor cannot be zero."));
        return std::nullopt;
    }
    return d;
}

// Previews the result for the viewer's current picture: 4000 x 3000 with the fields 2 and 5 gives
// 1600 / 1200. Sides up to 100000 are shown here, while scaleAll refuses a current picture that
// comes out above 99999.
void TForm11g::Panel3Click() {
    const std::optional<double> d = divisor();
    if (!d) return;
    const PhotoViewerState& s = Photo();
    const QSize r = photo::dividedSize(QSize(s.PhotoWidth, s.PhotoHeight), *d);
    const photo::ScaleCheck c = photo::checkScale(r, photo::ComputedScaleMax);
    if (c != photo::ScaleCheck::Ok)
        showScaleCheck(this, c);
    else
        Label5->setText(QString::number(r.width()) + " / " + QString::number(r.height()));
}

void TForm11g::Panel1Click() {
    if (m_running) return;
    Label1->hide();
    if (CheckBox1->isChecked())
        scaleAll();
    else
        scaleOne();
}

void TForm11g::scaleOne() {
    bool okW = false, okH = false;
    const int w = Edit3->text().toInt(&okW), h = Edit4->text().toInt(&okH);
    if (!okW || !okH) {
        platform::showError(this, QCoreApplication::translate(
                                      "TForm11g", "Type the width or the height of the photo."));
        return;
    }
    const photo::ScaleCheck c = photo::checkScale(QSize(w, h), photo::TypedScaleMax);
    if (c != photo::ScaleCheck::Ok) {
        showScaleCheck(this, c);
        return;
    }
    const QString source = sourcePicture();
    if (source.isEmpty()) return;
    const QString chosen = askName(source);
    if (chosen.isEmpty()) return;
    // The source's own type stands unless a button is checked: the button at index 1 gives
    // chosenType(2), JPEG.
    photo::OutputType type = photo::ownType(photo::lowerExtension(source));
    for (int i = 0; i < Formats.size(); ++i)
        if (Formats[i]->isChecked()) type = photo::chosenType(i + 1);
    if (type.isNone()) return;
    const QString output = photo::singleOutputName(chosen, source, type.shortExt);
    if (nameTaken(output)) return;
    if (type.mime.isEmpty()) { // EMF, WMF, ICO: no encoder
        platform::showMessage(this, photo::NotScaledText());
        return;
    }
    QString error;
    const QSize size(w, h);
    const QString mime = type.mime;
    // The work runs on a worker thread, so it holds its own copies of source, size and mime. The
    // target function ignores the picture's upright size and returns the typed one.
    const photo::JobOutcome o = runOne(
        source, output,
        [source, size, mime](QByteArray* out, QString* err) {
            return photo::scalePicture(
                source, [size](QSize) { return size; }, mime, out, err);
        },
        &error);
    if (o == photo::JobOutcome::Written)
        Label1->show();
    else
        platform::showMessage(this, photo::NotScaledText());
}

// The divisor and the current picture's size are checked before askRunFolder creates the folder,
// so a refused value leaves none behind. Once beginRun is called, finishRun must follow to restore
// the cursor and clear m_running.
void TForm11g::scaleAll() {
    const std::optional<double> d = divisor();
    if (!d) return;
    const PhotoViewerState& s = Photo();
    const QSize r = photo::dividedSize(QSize(s.PhotoWidth, s.PhotoHeight), *d);
    const photo::ScaleCheck c = photo::checkScale(r, photo::TypedScaleMax);
    if (c != photo::ScaleCheck::Ok) {
        showScaleCheck(this, c);
        return;
    }
    Label5->setText(QString::number(r.width()) + " / " + QString::number(r.height()));
    if (sourcePicture().isEmpty()) return;
    const QString folder = askRunFolder("The scaled photo1");
    if (folder.isEmpty()) return;
    // With a last index of 0 the range would be 0..0, which QProgressBar draws as a busy
    // indicator; max keeps it at 0..1.
    Gauge1->setRange(0, std::max(1, s.PhotoLastIndex));
    beginRun();

    const double divisorValue = *d;
    // runOverList calls this on the GUI thread to decide an entry. The inner function runs later
    // on a worker, hence its captures by value.
    auto job = [divisorValue](const QString& source,
                              const QString& sameName) -> std::optional<photo::BatchJob> {
        const photo::OutputType type = photo::ownType(photo::lowerExtension(source));
        if (type.mime.isEmpty()) return std::nullopt; // no type or no encoder
        const QString mime = type.mime;
        return photo::BatchJob{sameName,
                               [source, mime, divisorValue](QByteArray* out, QString* err) {
                                   // Each picture is divided from its own size. With the divisor
                                   // 2.5 a 4000 x 3000 picture becomes 1600 x 1200, while 20 x 20
                                   // would become 8 x 8, below the minimum of 10, so the invalid
                                   // QSize() makes scalePicture skip it.
                                   return photo::scalePicture(
                                       source,
                                       [divisorValue](QSize full) {
                                           const QSize r = photo::dividedSize(full, divisorValue);
                                           return photo::checkScale(r, photo::ComputedScaleMax) ==
                                                          photo::ScaleCheck::Ok
                                                      ? r
                                                      : QSize();
                                       },
                                       mime, out, err);
                               }};
    };
    finishRun(folder, runOverList(folder, job), photo::NoneScaledText());
}
