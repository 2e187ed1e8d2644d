/*
 * Builds one row of the recognition-language list: a checkable row button laid out as check mark,
 * elided language title and muted pack code, at a fixed height that its size hint repeats. The
 * check mark's visibility is tied to the button's toggled state, so checking the row from code or
 * by the user shows or hides the mark.
 */
#include "RecognitionLanguageRow.h"

#include "PhosphorIcon.h"

#include <QuendaAppDesignSystem/accessibility/QuendaAccessibility.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QHBoxLayout>

namespace pagrex {

namespace {
constexpr int rowHeight = 34;
} // namespace

RecognitionLanguageRow::RecognitionLanguageRow(const QString &code, const QString &title, QWidget *parent)
    : PagrexRowButton(parent)
    , m_code(code)
{
    // The pack code in the object name lets a given pack's row be looked up by name.
    setObjectName(QStringLiteral("recognitionLanguage_") + code);
    setCheckable(true);
    setFixedHeight(rowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // Hidden at the start because a new button is unchecked; the toggled connection at the end
    // shows it once the row is checked.
    checkMark()->hide();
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
    layout->addWidget(checkMark(), 0, Qt::AlignVCenter);
    layout->addWidget(name, 1, Qt::AlignVCenter);
    layout->addWidget(pack, 0, Qt::AlignVCenter);

    setAccessibleName(title);
    setAccessibleDescription(code);
    QuendaAccessibility::setRole(this, QAccessible::MenuItem);
    connect(this, &QAbstractButton::toggled, checkMark(), &QWidget::setVisible);
}

QSize RecognitionLanguageRow::sizeHint() const
{
    // The width follows the layout's wish, while the height repeats the fixed row height.
    return {layout()->sizeHint().width(), rowHeight};
}

} // namespace pagrex
