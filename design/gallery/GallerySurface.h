#pragma once

#include <QuendaAppDesignSystem/tokens/QuendaColor.h>

#include <QWidget>

// A surface painted with a token, standing for a pane or a band of a window.
class GallerySurface : public QWidget
{
public:
    explicit GallerySurface(const QuendaColor &color)
        : m_color(color)
    {}

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QuendaColor m_color;
};
