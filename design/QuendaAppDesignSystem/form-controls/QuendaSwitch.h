#pragma once

#include <QAbstractButton>

// An on/off switch, 30 by 18 points: a capsule track with a white knob at the trailing end
// when on. The state is QAbstractButton's `checked`; the label (accessibleName) is not drawn.
// A disabled switch keeps its colours and adds a dashed outline 2.5 points outside the track.
class QuendaSwitch : public QAbstractButton
{
    Q_OBJECT

public:
    explicit QuendaSwitch(const QString &label, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};
