#pragma once
// The photo viewer: one picture at a time, fitted into the window, stepping
// through the pictures of its folder by hand or as a timed slideshow.
// Opened by the main window (which disables its pg button until `closed`).

#include "photo/photo_request.h"
#include "photo/viewer/decode_ahead.h"
#include "photo/viewer/zoom.h"
#include "platform/wait_for.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QRadioButton;
class QTimer;
class TPanel;
class TForm8;
class TForm14;
class TForm9g;
class TForm10g;
class TForm11g;
namespace photo {
namespace colour {
class ScreenProfileWatch;
}
class Animation;
class DecodeJob;
class FolderScan;
} // namespace photo

// The picture control: shows the fitted picture at its own size.
class TPhotoImage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void setPicture(const QImage& img);
    const QImage& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage m_picture;
};

class TForm7g : public QWidget {
    Q_OBJECT
public:
    // request: what the player asks the viewer to open; it must outlive the viewer.
    TForm7g(QWidget* parent, PhotoRequestState& request);
    ~TForm7g() override;

    // Displays the current entry (PhotoIndex); the preview calls it after a pick.
    void ipl();

    // Controls, named as the handlers refer to them.
    TPanel* Panel13;            // picture area
    TPhotoImage* Image1;        // the picture
    QLabel* Label1;             // path of the current entry
    QLabel* Label2;             // PhotoIndex
    TPanel* Panel2;             // button bar
    TPanel* Panel11;            // "< >"
    TPanel* Panel12;            // interval group
    QRadioButton* RadioButton9; // "Man."
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    QRadioButton* RadioButton5;
    QRadioButton* RadioButton6;
    TPanel* Panel8; // "Presurvey"
    TPanel* Panel5; // "Back"
    TPanel* Panel4; // "Stop"
    TPanel* Panel3; // "Forward"
    TPanel* Panel7; // "To copy"
    TPanel* Panel6; // "To open"
    TPanel* Panel1; // "Table" (wallpaper)
    QMenu* PopupMenu1;
    QAction *mn1, *mn2, *mn3, *mn4, *mn5, *mn6, *mn7, *mn8, *mn10, *pG1, *F1, *mn11;
    // Zoom and pan, beside the fitted view: +, -, 0 and W, A, S, D.
    QAction* mnFacts; // the picture's facts - I
    QMenu* ZoomMenu;
    QAction *zmIn, *zmOut, *zmActual, *zmLeft, *zmRight, *zmUp, *zmDown;
    QTimer* Timer1; // slideshow step
    QTimer* Timer2; // re-fit after resizing
    QTimer* Timer3; // deferred open

    TForm14* preview() const { return m_preview; }
    // Wallpaper requests whose desktop has not answered yet.
    int wallpapersUnderWay() const { return m_wallpapersUnderWay; }
    // The entry decoded ahead first (the next in the step direction), empty when none.
    QString prefetching() const;
    // Every entry decoded (or kept decoded) ahead, in order of need.
    QStringList decodingAhead() const { return m_ahead.paths(); }
    QStringList decodedAhead() const { return m_ahead.ready(); }
    // The animation of the picture on show, null for a still.
    photo::Animation* animation() const { return m_animation.get(); }
    // True while an open waits for its folder's list (the picture asked for may
    // be on show already).
    bool listing() const { return bool(m_listing); }
    // How the picture is shown: fitted, or zoomed and panned.
    const photo::zoom::View& view() const { return m_view; }
    // The picture a zoomed view is drawn from (decoded at the resolution the
    // zoom needs); null while the view is fitted.
    const QImage& detail() const { return m_detail; }
    // True while a RAW shown from its preview is being developed.
    bool developing() const { return bool(m_developing); }

signals:
    void closed();
    // An open has ended: its picture is shown (or why not said) and its list made.
    void opened();

public slots:
    void Panel6Click();  // "To open"
    void Panel3Click();  // "Forward"
    void Panel5Click();  // "Back"
    void Panel4Click();  // "Stop"
    void Panel11Click(); // "< >"
    void Panel8Click();  // "Presurvey"
    void Panel1Click();  // wallpaper
    void mn4Click();     // copy
    void mn5Click();     // move
    void mn6Click();     // remove
    void mn7Click();     // compress tool
    void mn8Click();     // transform tool
    void mn10Click();    // scale tool
    void mnFactsClick(); // the picture's facts
    void pG1Click();     // turn right
    void F1Click();      // turn left
    void toggleFullScreen();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void intervalChosen(QRadioButton* button, int ms);
    void RadioButton9Click();
    // Opens the first of the dropped files, as a drop on the window does.
    void filesDropped(const QStringList& files);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    PhotoRequestState& m_request;
    enum class Highlight { Back, Stop, Forward };
    void highlight(Highlight h);
    void releasePicture();
    void turn();
    // The key map; keypad: the key came from the keypad.
    bool handleKey(int key, bool keypad);
    void hookKeys();
    void layoutStrip();
    void layoutIntervals();
    void prefetchNext();
    void step(bool backward);
    void decodeAhead(const QString& path);
    void layoutBar();
    void clearPicture();
    QSize pictureBound() const;                        // the screen's size in device pixels
    std::function<QSize(QSize)> pictureTarget() const; // pictures decoded to fit pictureBound
    photo::ShownArea shownArea() const;                // where the fitted picture is drawn
    QStringList neighbours() const;                    // the entries a step reaches, in order
    // Waits for the decode of the picture to show; false when the window was
    // closed meanwhile (its close is then on the way).
    bool waitForDecode(const std::shared_ptr<photo::DecodeJob>& job);
    // The display's profile changed: the picture on show is drawn in its new
    // colours, once nothing else runs.
    void screenProfileChanged();
    QString currentEntry() const; // empty when PhotoIndex is outside the list

    void startAnimation(const QString& entry);
    // Zoom and pan: the picture area's size, a new view shown, the detail a
    // zoomed view needs decoded, and the zoomed view drawn.
    QSize pictureArea() const;
    QPointF zoomAnchor() const; // the pointer over the picture area, else its middle
    void setView(const photo::zoom::View& next);
    void zoomSteps(int steps, QPointF anchor);
    void panStep(int dx, int dy);
    void ensureDetail();
    void showZoomed();
    // A camera RAW shown from its embedded preview is developed meanwhile and
    // replaces it once done.
    void startDevelop(const QString& entry);
    void developDone(const std::shared_ptr<photo::DecodeJob>& job);
    bool zoomEvent(QObject* watched, QEvent* event); // wheel and drag on the picture area
    void showFrame(const QImage& frame);

    QImage m_held; // the decoded picture (at most screen-sized), or the frame on show
    std::unique_ptr<photo::Animation> m_animation; // plays while its picture is held
    photo::DecodeAhead m_ahead;                    // the neighbours of the picture on show
    std::unique_ptr<photo::colour::ScreenProfileWatch> m_profileWatch;
    // What m_held was decoded from, so it can be kept for a step back to it.
    QString m_heldEntry;
    qint64 m_heldStamp = 0;
    QSize m_heldBound, m_heldSize;
    struct Fitted {
        qint64 source = 0; // cacheKey of the picture it was fitted from
        QImage image;
    } m_fitted; // the held picture fitted to the window ahead of its step
    TForm14* m_preview = nullptr;
    TForm8* m_form8 = nullptr;
    TForm9g* m_form9g = nullptr;
    TForm10g* m_form10g = nullptr;
    TForm11g* m_form11g = nullptr;
    bool m_reporting = false;
    std::shared_ptr<photo::DecodeJob> m_decoding; // the decode running; the window paints meanwhile
    std::shared_ptr<photo::FolderScan> m_scanAhead; // started at showing, for the deferred open
    std::shared_ptr<photo::FolderScan> m_listing;   // the list an open waits for
    bool m_closePending = false;                    // a close asked for while a decode ran
    std::function<void()> m_listingDone;            // ends the wait for the folder list
    platform::Gate m_previewGate;                   // one preview at a time
    bool m_previewAgain = false;                    // a preview asked for while one ran
    bool m_turning = false;                         // a turn is being saved
    int m_wallpapersUnderWay = 0;                   // wallpaper requests not answered yet
    platform::Delivery m_delivery{this};            // workers' results, handed back here
    QObject* m_keys = nullptr;                      // the key hook, off once closed
    bool m_stepBackward = false; // direction of the last step, for the decode ahead
    int m_barLeft = 0;           // where the bar was centred at creation
    std::shared_ptr<photo::DecodeJob> m_developing; // the RAW being developed, or none
    QString m_developEntry;
    photo::zoom::View m_view; // fitted until zoomed; each new picture starts fitted
    QImage m_detail;          // the zoomed view's source, decoded larger than m_held
    bool m_dragging = false;
    QPointF m_dragFrom;  // global position of the last drag step
    int m_wheelRest = 0; // wheel turn short of a whole step
};
