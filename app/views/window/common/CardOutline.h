#pragma once

#include <QuendaAppDesignSystem/tokens/QuendaColor.h>

#include <QWidget>

namespace pagrex {

// Laid over a card's content: rounds the card's corners (painting the surroundings' colour
// outside them) and strokes its outline inside the edge, 1 point in the line colour or
// 2 points in the information colour while emphasized. Lets every pointer event through.
class CardOutline : public QWidget
{
    Q_OBJECT

public:
    CardOutline(const QuendaColor &surroundings, QWidget *parent);

    void setEmphasized(bool emphasized);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QuendaColor m_surroundings;
    bool m_emphasized = false;
};

} // namespace pagrex
