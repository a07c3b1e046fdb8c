#pragma once
// Marks drawn over a bar: ticks where chapters start and shaded ranges for
// what will be skipped. It covers its bar and lets every press through, so
// the bar's own click and drag stay as they are.

#include <QList>
#include <QPair>
#include <QWidget>

class TBarMarks : public QWidget {
    Q_OBJECT
public:
    explicit TBarMarks(QWidget* bar);

    // Fractions of the bar's width (0..1).
    void setMarks(const QList<double>& ticks, const QList<QPair<double, double>>& shaded);
    const QList<double>& ticks() const { return m_ticks; }
    const QList<QPair<double, double>>& shaded() const { return m_shaded; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QList<double> m_ticks;
    QList<QPair<double, double>> m_shaded;
};
