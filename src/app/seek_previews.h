#pragma once
// The seek bar's previews and marks: hovering the bar of a local film shows
// the frame at the time under the pointer (from the engine's preview core,
// keyframe seeks while the pointer moves, one exact seek when it rests);
// chapter starts are ticks on the bar and, during edited playback, the
// fragments to skip are shaded. The bar's own click and drag are untouched.

#include <QCache>
#include <QImage>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

class QAction;
class QTimer;
class TBarMarks;
class TMainForm;
class TPanel;
class TPreviewCore;
class TSeekPreviewPopup;

class SeekPreviews : public QObject {
    Q_OBJECT
public:
    SeekPreviews(TMainForm* form, TPanel* bar);
    ~SeekPreviews() override;

    // The "Seek previews" setting (on unless the user turned it off). The
    // main window keeps it with its other settings (Kavelo_settings.ini) and
    // hands it in at start; a toggle of the menu item reaches both.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    // The film stopped or ended: the popup goes until the pointer moves again.
    void filmStopped() { hide(); }
    // Exact frames kept for this session.
    int keptFrames() const { return int(m_frames.count()); }
    QAction* menuAction() const { return m_action; }
    TSeekPreviewPopup* popup() const { return m_popup; }
    TBarMarks* marks() const { return m_marks; }
    // The engine's preview core; nullptr without an engine.
    TPreviewCore* core();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Hover {
        QString path;
        double seconds = 0;
        QString text;
        int64_t bucket = 0;
    };
    // The film a preview can be made of: a local file with a picture track.
    QString previewableFilm();
    void hover(int x);
    void rest();
    void hide();
    void frameReady(const QString& path, double seconds, bool exact, const QImage& frame);
    void refreshMarks();
    void show(const QImage& frame);
    int frameWidth() const;
    bool pointerOnBar() const;

    TMainForm* m_form;
    TPanel* m_bar;
    TPreviewCore* m_core = nullptr;
    TSeekPreviewPopup* m_popup;
    TBarMarks* m_marks;
    QAction* m_action = nullptr;
    QTimer* m_rest;
    QTimer* m_watch; // while shown: the film still plays, the pointer is still on the bar
    Hover m_hover;
    bool m_hovering = false;
    bool m_enabled = true;
    QString m_coreFilm; // the film the core was asked for
    QString m_marksKey;
    // What the film in the marks' key holds, parsed once per change.
    QString m_marksFilm;
    bool m_picture = false;
    QList<QPair<double, QString>> m_chapters;
    QImage m_lastFrame; // shown while a newer one is made
    // Exact frames of this session, by film and time bucket.
    QCache<QPair<QString, qint64>, QImage> m_frames;
};
