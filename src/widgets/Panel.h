#pragma once
// A flat panel with a centred caption, the building block of the windows:
// the video panel (whose caption is the load state), bars and plain buttons.

#include <QFrame>

class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr, const QString& name = {});

    QString caption() const { return m_caption; }
    void setCaption(const QString& c);
    void setColor(const QColor& c);     // background
    void setFontColor(const QColor& c); // caption text
    // A raised bevel that shows lowered while pressed, as on a button.
    void setButtonLook(bool on);

signals:
    void clicked();
    void pressed(QMouseEvent* e);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString m_caption;
    QColor m_fontColor = Qt::black;
    bool m_buttonLook = false;
    bool m_down = false;
};
