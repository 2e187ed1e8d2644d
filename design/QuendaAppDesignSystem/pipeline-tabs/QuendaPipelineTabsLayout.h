#pragma once

#include <QLayout>

// Lays pipeline tabs out in a row, 34 points high, along the bottom of its rectangle. Tabs get
// their natural widths when they fit; otherwise QuendaPipelineTabWidths shrinks them.
class QuendaPipelineTabsLayout : public QLayout
{
    Q_OBJECT

public:
    explicit QuendaPipelineTabsLayout(qreal spacing, QWidget *parent = nullptr);
    ~QuendaPipelineTabsLayout() override;

    qreal tabSpacing() const { return m_spacing; }
    // Moves the item of `widget` to `index`, keeping the others in order.
    void moveWidget(QWidget *widget, int index);

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect &rect) override;

private:
    QList<qreal> naturalWidths() const;

    QList<QLayoutItem *> m_items;
    qreal m_spacing;
};
