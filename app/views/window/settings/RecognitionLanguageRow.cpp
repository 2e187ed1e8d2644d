#include "RecognitionLanguageRow.h"

#include "PhosphorIcon.h"

#include <QuendaAppDesignSystem/accessibility/QuendaAccessibility.h>
#include <QuendaAppDesignSystem/buttons/QuendaEnterKey.h>
#include <QuendaAppDesignSystem/painting/QuendaShape.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QHBoxLayout>
#include <QPainter>

namespace pagrex {

namespace {
constexpr qreal rowRadius = 7;
constexpr int rowHeight = 34;
} // namespace

RecognitionLanguageRow::RecognitionLanguageRow(const QString &code, const QString &title, QWidget *parent)
    : QAbstractButton(parent)
    , m_code(code)
    , m_check(new PhosphorIcon(PhosphorGlyph::check, 16))
{
    setObjectName(QStringLiteral("recognitionLanguage_") + code);
    setCheckable(true);
    // Repainted as the pointer enters and leaves, for the hover fill.
    setAttribute(Qt::WA_Hover);
    setFixedHeight(rowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_check->setColor(QuendaTheme::information());
    QSizePolicy checkPolicy = m_check->sizePolicy();
    checkPolicy.setRetainSizeWhenHidden(true);
    m_check->setSizePolicy(checkPolicy);
    m_check->hide();
    auto *name = new QuendaText(title);
    name->setFont(QuendaFont::system(13, 400));
    name->setColor(QuendaTheme::text());
    // A long name gives way to the pack's name, which tells packs apart.
    name->setElideMode(Qt::ElideRight);
    auto *pack = new QuendaText(code);
    pack->setFont(QuendaFont::system(11, 400));
    pack->setColor(QuendaTheme::muted());

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(10);
    layout->addWidget(m_check, 0, Qt::AlignVCenter);
    layout->addWidget(name, 1, Qt::AlignVCenter);
    layout->addWidget(pack, 0, Qt::AlignVCenter);

    setAccessibleName(title);
    setAccessibleDescription(code);
    QuendaAccessibility::setRole(this, QAccessible::MenuItem);
    connect(this, &QAbstractButton::toggled, m_check, &QWidget::setVisible);
}

QSize RecognitionLanguageRow::sizeHint() const
{
    return {layout()->sizeHint().width(), rowHeight};
}

void RecognitionLanguageRow::paintEvent(QPaintEvent *)
{
    if (!underMouse())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(QuendaShape::rounded(rect(), rowRadius).path(), QuendaTheme::hover().resolved(this));
}

void RecognitionLanguageRow::keyPressEvent(QKeyEvent *event)
{
    if (!quendaPressOnEnter(this, event))
        QAbstractButton::keyPressEvent(event);
}

bool RecognitionLanguageRow::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

} // namespace pagrex
