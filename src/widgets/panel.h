#pragma once
// A flat panel with a centred caption, the building block of the windows:
// the video panel (whose caption is the load state), bars and plain buttons.

#include <QFrame>

#include <functional>
#include <optional>

class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr, const QString& name = {});

    QString caption() const { return m_caption; }
    void setCaption(const QString& c);
    // The caption as shown and read out: in the user's language for a panel whose
    // caption is a state word the program compares (the video panel's load state),
    // which therefore stays English in caption().
    QString shownCaption() const;
    void setCaptionTranslated(bool on) { m_captionTranslated = on; }
    void setColor(const QColor& c);     // background
    void setFontColor(const QColor& c); // caption text
    // A raised bevel that shows lowered while pressed, as on a button.
    void setButtonLook(bool on);

    // Contrast of two colours by their relative luminance, 1 to 21.
    static double contrastRatio(const QColor& a, const QColor& b);
    // The colour of a disabled caption on a background: the desktop's disabled
    // text colour, darkened (or lightened on a dark background) until it stands
    // out at least 3:1, so a disabled caption stays readable.
    static QColor disabledCaptionColor(const QColor& background, const QColor& disabledText);

    // What a bar shows, for the accessibility layer: a range, the value in it
    // and the words a screen reader says for it ("0:00:03 / 0:00:06").
    struct BarValue {
        double minimum = 0, maximum = 0, current = 0;
        QString text;
    };
    // Makes the panel a bar whose value source gives; asked whenever read.
    void setBarValue(std::function<BarValue()> source) { m_barValue = std::move(source); }
    std::optional<BarValue> barValue() const {
        if (!m_barValue) return std::nullopt;
        return m_barValue();
    }
    // A panel that something listens to for clicks acts as a button.
    bool isClickable() const;
    // A click as the pointer makes it, for keyboard and accessibility actions.
    void click() { emit clicked(); }

signals:
    void clicked();
    void pressed(QMouseEvent* e);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // Space clicks a focused clickable panel, as on a push button; a window
    // whose key map takes Space sees it first (widgets::KeyHook).
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString m_caption;
    bool m_captionTranslated = false;
    QColor m_fontColor = Qt::black;
    bool m_buttonLook = false;
    bool m_down = false;
    std::function<BarValue()> m_barValue;
};
