#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

// The keyboard and accessibility side of a resize handle. Keyboard focus can land on the
// target (by Tab); there the left and right arrow keys call `move` with -16 and +16 points.
// Accessibility reads the target as one adjustable element named `label` whose value is the
// width rounded to whole points; its increase and decrease actions move by +16 and -16.
class QuendaResizeKeyboard : public QObject
{
    Q_OBJECT

public:
    static constexpr double step = 16;

    // Lives as long as `target`, its parent.
    QuendaResizeKeyboard(QWidget *target, const QString &label, std::function<double()> value,
                         std::function<void(double)> move);

    QString label() const { return m_label; }
    double value() const { return m_value(); }
    void move(double delta) { m_move(delta); }

    // The value as accessibility reads it: whole points, halves away from zero.
    static QString valueText(double width);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_label;
    std::function<double()> m_value;
    std::function<void(double)> m_move;
};
