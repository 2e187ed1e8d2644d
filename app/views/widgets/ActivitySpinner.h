#pragma once

#include <QWidget>

class QTimer;

// A small indeterminate busy indicator: a ring of fading spokes that turns while visible,
// drawn in the surrounding foreground colour.
class ActivitySpinner : public QWidget
{
    Q_OBJECT

public:
    explicit ActivitySpinner(int size, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer *m_timer;
    int m_step = 0;
};
