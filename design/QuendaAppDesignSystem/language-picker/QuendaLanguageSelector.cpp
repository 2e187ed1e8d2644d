/*
 * A toolbar button whose icon is a text label showing the language code. It keeps the preference,
 * the resolved code and the resolved title. The first two refresh the code text, and the title
 * refreshes the accessible descriptions. A click emits toggleRequested() with the button's
 * rectangle in window coordinates, the form the menu overlay expects for its anchor.
 */
#include "QuendaLanguageSelector.h"

#include <QuendaAppDesignSystem/language-picker/QuendaLanguageMenu.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>

QuendaLanguageSelector::QuendaLanguageSelector(const QString &preference, const QString &resolvedCode,
                                               const QString &resolvedTitle, const QString &label, QWidget *parent)
    : QuendaIconButton(label, new QuendaText, QSize(), parent)
    , m_preference(preference)
    , m_resolvedCode(resolvedCode)
    , m_resolvedTitle(resolvedTitle)
    , m_code(static_cast<QuendaText *>(icon()))
{
    QFont font = QuendaFont::system(11, 700);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.33);
    m_code->setFont(font);
    m_code->setAlignment(Qt::AlignCenter);
    refreshCode();
    refreshDescriptions();
    connect(this, &QAbstractButton::clicked, this, [this] { emit toggleRequested(frameInWindow()); });
}

void QuendaLanguageSelector::setPreference(const QString &preference)
{
    // An unchanged preference emits nothing.
    if (preference == m_preference)
        return;
    m_preference = preference;
    refreshCode();
    emit preferenceChanged(preference);
}

void QuendaLanguageSelector::setResolvedCode(const QString &resolvedCode)
{
    m_resolvedCode = resolvedCode;
    refreshCode();
}

void QuendaLanguageSelector::setResolvedTitle(const QString &resolvedTitle)
{
    m_resolvedTitle = resolvedTitle;
    refreshDescriptions();
}

QString QuendaLanguageSelector::displayedCode() const
{
    // Uses the system locale for the last fallback.
    return QuendaLanguagePresentation::displayedCode(m_preference, m_resolvedCode);
}

QRectF QuendaLanguageSelector::frameInWindow() const
{
    // The top-left is mapped into the window and paired with the widget's own size.
    return QRectF(mapTo(window(), QPoint(0, 0)), size());
}

QString QuendaLanguageSelector::accessibleLabel() const
{
    // For example "Language, Français" when the label is "Language".
    return label() + QStringLiteral(", ") + m_resolvedTitle;
}

void QuendaLanguageSelector::refreshCode()
{
    m_code->setText(displayedCode());
}
