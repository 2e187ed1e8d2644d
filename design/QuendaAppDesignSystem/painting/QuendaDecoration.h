#pragma once

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>

// Paints around a widget, beyond its own bounds (focus rings, a disabled switch's outline, a
// selected row's highlight). It lives in the nearest ancestor with room for the target grown
// by `outset` on each side, stacked right above (or below) the branch holding the target; it follows the
// target's geometry and visibility and never takes the pointer.
class QuendaDecoration : public QWidget
{
    Q_OBJECT

public:
    enum class Layer { above, below };
    // `paint` receives the painter and the target's rectangle in the decoration's coordinates.
    using Painter = std::function<void(QPainter &, const QRectF &)>;

    QuendaDecoration(QWidget *target, QMargins outset, Layer layer, Painter paint);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();
    void watchChain();
    bool isStackedBeside(QWidget *branch) const;

    // Cleared when the target goes; the decoration follows it on the next turn of the loop.
    QPointer<QWidget> m_target;
    QMargins m_outset;
    Layer m_layer;
    Painter m_paint;
    QList<QPointer<QWidget>> m_watched;
    bool m_following = false;
};
