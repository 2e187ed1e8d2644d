#pragma once

#include <QuendaAppDesignSystem/tokens/QuendaColor.h>

#include <QWidget>

// A 1-point separator: 1 wide and as tall as offered when vertical, else 1 high and as wide
// as offered.
class QuendaHairline : public QWidget
{
    Q_OBJECT

public:
    QuendaHairline(bool vertical, const QuendaColor &color, QWidget *parent = nullptr);

    bool isVertical() const { return m_vertical; }
    void setVertical(bool vertical);
    QuendaColor color() const { return m_color; }
    void setColor(const QuendaColor &color);

    QSize sizeHint() const override;

    // Lays out a card as a column: its header, a line under it, then its content when there is
    // one; inset by side left and right, by 1 at the top and by bottom at the bottom.
    static void layOutCard(QWidget *card, QWidget *header, QWidget *content, int side, int bottom);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyPolicy();

    bool m_vertical;
    QuendaColor m_color;
};
