#pragma once

#include <QAbstractButton>

// One stepper arrow of the number field: a chevron on `controlSurface` filling its whole area,
// `text` when enabled and `muted` when not.
class QuendaNumberFieldArrow : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Direction { up, down };

    QuendaNumberFieldArrow(Direction direction, const QString &accessibleLabel, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Direction m_direction;
};
