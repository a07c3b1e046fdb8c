#pragma once
// Pieces the compress, transform and scale windows share: their buttons,
// the "IT IS READY" label, the progress bar, the new folder of an
// all-pictures run and the report of the pictures that failed.

#include <QLabel>
#include <QString>

class QProgressBar;
class QWidget;
class TPanel;

namespace photo {
struct BatchResult;

// A label that hides itself when clicked ("IT IS READY").
class TReadyLabel : public QLabel {
    Q_OBJECT
public:
    explicit TReadyLabel(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

TPanel* makeToolButton(QWidget* parent, const QString& name, const QString& caption);
QProgressBar* makeGauge(QWidget* parent);
void setWindowColor(QWidget* w, unsigned color);

// The viewer's current entry, or empty when PhotoIndex is outside the list.
QString currentPicture();
// The folder the save dialogs start in: the current entry's.
QString pictureFolder();

// Makes the folder of an all-pictures run; false (with the platform's error
// shown) when it cannot.
bool makeRunFolder(QWidget* parent, const QString& folder);
// Removes the run's folder when the run left it empty; a failure is shown.
void removeRunFolder(QWidget* parent, const QString& folder);
// Shows how many pictures failed and why (nothing when none did).
void reportFailures(QWidget* parent, const BatchResult& r);

} // namespace photo
