/*
 * Lays out a button label: an optional icon centred in a fixed 16-by-16 frame, then the title as a
 * QuendaText, with 6 points between them and no margins. title() and setTitle go straight to that
 * text widget.
 */
#include "QuendaButtonLabel.h"

#include <QuendaAppDesignSystem/text/QuendaText.h>

#include <QHBoxLayout>

// Delegates with a null icon, so only the title is added.
QuendaButtonLabel::QuendaButtonLabel(const QString &title)
    : QuendaButtonLabel(title, nullptr)
{}

QuendaButtonLabel::QuendaButtonLabel(const QString &title, QWidget *icon, QWidget *parent)
    : QWidget(parent)
    , m_title(new QuendaText(title))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // Without an icon nothing is inserted, so no 6-point gap comes before the title.
    if (icon) {
        auto *frame = new QWidget;
        // The fixed frame keeps the title at the same offset whatever size the icon has.
        frame->setFixedSize(16, 16);
        auto *frameLayout = new QHBoxLayout(frame);
        frameLayout->setContentsMargins(0, 0, 0, 0);
        frameLayout->addWidget(icon, 0, Qt::AlignCenter);
        layout->addWidget(frame, 0, Qt::AlignVCenter);
    }
    layout->addWidget(m_title, 0, Qt::AlignVCenter);
}

QString QuendaButtonLabel::title() const
{
    return m_title->text();
}

void QuendaButtonLabel::setTitle(const QString &title)
{
    m_title->setText(title);
}
