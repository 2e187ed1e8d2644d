#pragma once

#include <QuendaAppDesignSystem/pipeline-tabs/QuendaItemListLayout.h>

#include <optional>

// Lays out a pipeline tab's contents left to right, 7 points apart, each centred vertically:
// the icon slot, the title, the badge (if any) and the close slot (if the tab is closable).
// The title gives up width first; then the close slot narrows to 13 and, when even that
// does not fit, to 0.
class QuendaTabContents : public QuendaItemListLayout
{
    Q_OBJECT

public:
    static constexpr qreal spacing = 7;

    explicit QuendaTabContents(bool hasClose, QWidget *parent = nullptr);

    bool hasClose() const { return m_hasClose; }
    void setHasClose(bool hasClose);

    // The children's widths for their natural widths (title second, close slot last when
    // `hasClose`) and the width offered, if any.
    static QList<qreal> widths(QList<qreal> natural, bool hasClose, std::optional<qreal> proposed);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect &rect) override;

private:
    QList<QLayoutItem *> shownItems() const;

    bool m_hasClose;
};
