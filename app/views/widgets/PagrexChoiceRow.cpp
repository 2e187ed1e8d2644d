#include "PagrexChoiceRow.h"

#include "PhosphorIcon.h"

#include <QuendaAppDesignSystem/accessibility/QuendaAccessibility.h>
#include <QuendaAppDesignSystem/buttons/QuendaEnterKey.h>
#include <QuendaAppDesignSystem/painting/QuendaShape.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr qreal rowRadius = 7;
}

PagrexChoiceRow::PagrexChoiceRow(const QString &title, const QString &detail, bool isSelected, QWidget *parent)
    : QAbstractButton(parent)
    , m_check(new PhosphorIcon(PhosphorGlyph::check, 16))
    , m_title(new QuendaText(title))
    , m_detail(new QuendaText(detail))
{
    // Repainted as the pointer enters and leaves, for the hover fill.
    setAttribute(Qt::WA_Hover);
    m_check->setObjectName(QStringLiteral("choiceRowCheck"));
    m_check->setColor(QuendaTheme::information());
    // An invisible check mark keeps its place so that every title starts at the same x.
    QSizePolicy checkPolicy = m_check->sizePolicy();
    checkPolicy.setRetainSizeWhenHidden(true);
    m_check->setSizePolicy(checkPolicy);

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
    layout->addWidget(m_check, 0, Qt::AlignTop);
    layout->addLayout(texts, 1);

    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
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
    m_check->setVisible(selected);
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
    return layout()->totalHeightForWidth(width);
}

void PagrexChoiceRow::paintEvent(QPaintEvent *)
{
    if (!underMouse())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(QuendaShape::rounded(rect(), rowRadius).path(), QuendaTheme::hover().resolved(this));
}

void PagrexChoiceRow::keyPressEvent(QKeyEvent *event)
{
    if (!quendaPressOnEnter(this, event))
        QAbstractButton::keyPressEvent(event);
}

bool PagrexChoiceRow::hitButton(const QPoint &pos) const
{
    // The whole padded row counts, including the empty space right of the texts.
    return rect().contains(pos);
}
