#pragma once

#include <QWidget>

namespace pagrex {

// A thin determinate progress bar: a capsule track filled in the information colour up to
// value / total. Assistive technology reads it as a progress bar with its value.
class PageProgressBar : public QWidget
{
    Q_OBJECT

public:
    explicit PageProgressBar(QWidget *parent = nullptr);

    // A total of zero or less shows an empty track.
    void setProgress(int value, int total);
    int value() const { return m_value; }
    int total() const { return m_total; }
    double fraction() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_value = 0;
    int m_total = 0;
};

} // namespace pagrex
