/*
 * Owns the QLayoutItems added to it and answers QLayout's index queries from a plain list;
 * subclasses use naturalWidths and rowWidth to place them.
 */
#include "QuendaItemListLayout.h"

#include <numeric>

QuendaItemListLayout::QuendaItemListLayout(QWidget *parent)
    : QLayout(parent)
{}

QuendaItemListLayout::~QuendaItemListLayout()
{
    // Items already removed through takeAt belong to their taker and are not deleted here.
    qDeleteAll(m_items);
}

void QuendaItemListLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *QuendaItemListLayout::itemAt(int index) const
{
    // value yields nullptr out of range, which is how QLayout iteration stops.
    return m_items.value(index);
}

QLayoutItem *QuendaItemListLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

int QuendaItemListLayout::count() const
{
    return int(m_items.size());
}

QList<qreal> QuendaItemListLayout::naturalWidths(const QList<QLayoutItem *> &items)
{
    QList<qreal> widths;
    for (QLayoutItem *item : items)
        widths.append(item->sizeHint().width());
    return widths;
}

qreal QuendaItemListLayout::rowWidth(const QList<qreal> &widths, qreal spacing)
{
    // [18, 80, 20] with spacing 7 gives 118 + 14 = 132; an empty list gives 0.
    return std::accumulate(widths.begin(), widths.end(), 0.0) + spacing * qMax<qsizetype>(widths.size() - 1, 0);
}
