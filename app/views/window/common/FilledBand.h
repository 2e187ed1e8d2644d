#pragma once

#include <QuendaAppDesignSystem/tokens/QuendaColor.h>

#include <QWidget>

namespace pagrex {

// A widget painted edge to edge in one colour token: the base of the window's bands and pages.
class FilledBand : public QWidget
{
    Q_OBJECT

public:
    explicit FilledBand(const QuendaColor &fill, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QuendaColor m_fill;
};

} // namespace pagrex
