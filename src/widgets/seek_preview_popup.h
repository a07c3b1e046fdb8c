#pragma once
// The frame under the pointer, shown above the seek bar with the time text
// under it. A tooltip-like window: it takes neither the focus nor the pointer.

#include <QImage>
#include <QString>
#include <QWidget>

class TSeekPreviewPopup : public QWidget {
    Q_OBJECT
public:
    explicit TSeekPreviewPopup(QWidget* parent = nullptr);

    // The frame (null: the text alone) and the text under it.
    void setContent(const QImage& frame, const QString& text);
    const QImage& frame() const { return m_frame; }
    QString text() const { return m_text; }
    // Shows the popup centred on globalX, its bottom just above barTop (a
    // global position), kept inside the screen that holds that point.
    void showAbove(int globalX, const QPoint& barTop);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QSize contentSize() const;
    QImage m_frame;
    QString m_text;
};
