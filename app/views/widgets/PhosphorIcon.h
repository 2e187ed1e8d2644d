#pragma once

#include "PhosphorGlyph.h"

#include <QuendaAppDesignSystem/tokens/QuendaColor.h>

#include <QWidget>

#include <optional>

// One pictogram of the icon font, `size` points high, in a square frame of that size whatever
// the font's metrics. Its colour is the surrounding foreground unless one is set. Icons are
// silent for accessibility: the control holding one carries the label.
class PhosphorIcon : public QWidget
{
    Q_OBJECT

public:
    PhosphorIcon(PhosphorGlyph glyph, qreal size, QWidget *parent = nullptr);

    PhosphorGlyph glyph() const { return m_glyph; }
    void setGlyph(PhosphorGlyph glyph);
    // The font size in points, also the side of the square frame (QWidget::size() is the frame).
    qreal iconSize() const { return m_size; }
    void setColor(const std::optional<QuendaColor> &color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static void registerFont();

    PhosphorGlyph m_glyph;
    qreal m_size;
    std::optional<QuendaColor> m_color;
};
