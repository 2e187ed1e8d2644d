/*
 * Stacks the given rows in a column without spacing, parenting them to this widget, and marks only
 * the first one as first.
 */
#include "QuendaSettingRows.h"

#include <QuendaAppDesignSystem/containers/QuendaSettingRow.h>

#include <QVBoxLayout>

QuendaSettingRows::QuendaSettingRows(const QList<QuendaSettingRow *> &rows, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QuendaSettingRow *row : rows)
        layout->addWidget(row);
    if (!rows.isEmpty())
        rows.first()->setFirst(true);
}
