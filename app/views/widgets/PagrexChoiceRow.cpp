/*
 * Lays out a choice row: the inherited check mark at the top left, beside a column holding a title
 * and a wrapping detail. The selected state sets the check mark's visibility, the title's weight
 * and the accessibility trait. Each setter rebuilds the accessible name and trait together through
 * refreshAccessibility. Size queries go to the layout, so the wrapping detail gives the row a
 * height that follows its width.
 */
#include "PagrexChoiceRow.h"

#include "PhosphorIcon.h"

#include <QuendaAppDesignSystem/accessibility/QuendaAccessibility.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QHBoxLayout>
#include <QVBoxLayout>

PagrexChoiceRow::PagrexChoiceRow(const QString &title, const QString &detail, bool isSelected, QWidget *parent)
    : PagrexRowButton(parent)
    , m_title(new QuendaText(title))
    , m_detail(new QuendaText(detail))
{
    checkMark()->setObjectName(QStringLiteral("choiceRowCheck"));

    m_title->setObjectName(QStringLiteral("choiceRowTitle"));
    m_title->setColor(QuendaTheme::text());
    m_detail->setObjectName(QStringLiteral("choiceRowDetail"));
    m_detail->setFont(QuendaFont::system(12, 400));
    m_detail->setColor(QuendaTheme::muted());
    m_detail->setWrapping(true);

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_detail);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(10);
    // AlignTop keeps the check mark beside the title when the detail wraps onto several lines.
    layout->addWidget(checkMark(), 0, Qt::AlignTop);
    layout->addLayout(texts, 1);

    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Height-for-width lets a parent layout give the row more height as the detail wraps at narrow
    // widths.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(title + QStringLiteral(", ") + detail);
    setSelected(isSelected);
}

QString PagrexChoiceRow::title() const
{
    return m_title->text();
}

void PagrexChoiceRow::setTitle(const QString &title)
{
    m_title->setText(title);
    refreshAccessibility();
}

QString PagrexChoiceRow::detail() const
{
    return m_detail->text();
}

void PagrexChoiceRow::setDetail(const QString &detail)
{
    m_detail->setText(detail);
    refreshAccessibility();
}

void PagrexChoiceRow::setSelected(bool selected)
{
    m_selected = selected;
    checkMark()->setVisible(selected);
    m_title->setFont(QuendaFont::system(13, selected ? 600 : 400));
    refreshAccessibility();
}

void PagrexChoiceRow::refreshAccessibility()
{
    setAccessibleName(m_title->text() + QStringLiteral(", ") + m_detail->text());
    QuendaAccessibility::setSelected(this, m_selected);
}

QSize PagrexChoiceRow::sizeHint() const
{
    return layout()->sizeHint();
}

QSize PagrexChoiceRow::minimumSizeHint() const
{
    return layout()->minimumSize();
}

bool PagrexChoiceRow::hasHeightForWidth() const
{
    return true;
}

int PagrexChoiceRow::heightForWidth(int width) const
{
    // totalHeightForWidth includes the 8-point margins above and below, so the row is 16 taller
    // than its texts at that width.
    return layout()->totalHeightForWidth(width);
}
