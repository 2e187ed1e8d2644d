#pragma once

#include <QLayout>

// A layout that keeps its items in a list of its own, in the order they were added, and
// deletes them with itself; subclasses place them.
class QuendaItemListLayout : public QLayout
{
    Q_OBJECT

public:
    explicit QuendaItemListLayout(QWidget *parent = nullptr);
    ~QuendaItemListLayout() override;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;

protected:
    // The widths `items` ask for.
    static QList<qreal> naturalWidths(const QList<QLayoutItem *> &items);
    // The length of a row of `widths`, `spacing` apart.
    static qreal rowWidth(const QList<qreal> &widths, qreal spacing);

    QList<QLayoutItem *> m_items;
};
