/*
 * Lays controls out in one horizontal row with no margins, 8 points apart, each centred
 * vertically. The fixed horizontal size policy keeps the row at its natural width.
 */
#include "QuendaTitleBarToolbar.h"

#include <QHBoxLayout>

QuendaTitleBarToolbar::QuendaTitleBarToolbar(const QList<QWidget *> &content, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(8);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    for (QWidget *control : content)
        addWidget(control);
}

void QuendaTitleBarToolbar::addWidget(QWidget *control)
{
    m_layout->addWidget(control, 0, Qt::AlignVCenter);
}
