/*
 * Builds a two-column row: the key sits in a fixed-width inner column, the value follows, and a
 * trailing stretch pushes both to the left. The minimum height is stored in m_height through
 * setRowHeight, and the accessible name joins the combined labels of both parts.
 */
#include "QuendaKeyValueRow.h"

#include <QuendaAppDesignSystem/accessibility/QuendaCombinedLabel.h>

#include <QHBoxLayout>

namespace {
constexpr int keyWidth = 96;
}

QuendaKeyValueRow::QuendaKeyValueRow(int height, QWidget *key, QWidget *value, QWidget *parent)
    : QWidget(parent)
    , m_height(height)
    , m_key(key)
    , m_value(value)
{
    // The key gets its own fixed-width column so that a short key still reserves 96 points and the
    // value starts at the same x in every row of this kind.
    auto *keyColumn = new QWidget;
    keyColumn->setFixedWidth(keyWidth);
    auto *keyLayout = new QHBoxLayout(keyColumn);
    keyLayout->setContentsMargins(0, 0, 0, 0);
    keyLayout->addWidget(key, 0, Qt::AlignLeft | Qt::AlignTop);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(keyColumn, 0, Qt::AlignTop);
    row->addWidget(value, 0, Qt::AlignTop);
    // The stretch takes the leftover width, so the value keeps its size hint instead of widening.
    row->addStretch(1);
    setRowHeight(height);
    // Readers take key and value as one statement.
    setAccessibleName(quendaCombinedLabel(key) + QLatin1Char(' ') + quendaCombinedLabel(value));
}

// Sets a floor rather than a fixed height, so taller children can still make the row grow.
void QuendaKeyValueRow::setRowHeight(int height)
{
    m_height = height;
    setMinimumHeight(height);
}
