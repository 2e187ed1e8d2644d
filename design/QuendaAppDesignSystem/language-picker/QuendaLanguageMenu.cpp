/*
 * Builds the language menu panel and holds the plain rules behind it: which code the selector
 * shows, which row counts as selected, and where the panel sits below its control. The menu widget
 * makes one row per choice and forwards a row's click to the `select` callback with that choice.
 * It paints a rounded panel whose drop shadow is recoloured when the colour scheme changes and
 * again each time the panel is shown.
 */
#include "QuendaLanguageMenu.h"

#include <QuendaAppDesignSystem/language-picker/QuendaLanguageMenuRow.h>
#include <QuendaAppDesignSystem/painting/QuendaControlBorder.h>
#include <QuendaAppDesignSystem/painting/QuendaFocusRing.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr qreal panelRadius = 10;
}

// Hashes every field that the defaulted operator== compares, so choices that compare equal hash
// alike; an absent hint and an empty hint differ through has_value().
size_t qHash(const QuendaLanguageChoice &choice, size_t seed)
{
    return qHashMulti(seed, choice.code, choice.title, choice.isAvailable, choice.unavailableHint.has_value(),
                      choice.unavailableHint.value_or(QString()));
}

QString QuendaLanguagePresentation::displayedCode(const QString &preference, const QString &resolvedCode,
                                                  const QLocale &systemLocale)
{
    // A non-blank resolved code wins over any preference: " fr " gives "FR".
    const QString resolved = resolvedCode.trimmed();
    if (!resolved.isEmpty())
        return resolved.toUpper();
    const QString preferred = preference.trimmed();
    // "System", "SYSTEM" and a blank preference all fall through to the locale.
    if (!preferred.isEmpty() && preferred.compare(QLatin1String("system"), Qt::CaseInsensitive) != 0)
        return preferred.toUpper();
    const QLocale::Language language = systemLocale.language();
    // These two carry no real language, so the display falls back to "EN".
    if (language == QLocale::AnyLanguage || language == QLocale::C)
        return QStringLiteral("EN");
    // For a German locale this gives "de", shown as "DE"; an empty code also falls back to "EN".
    const QString code = QLocale::languageToCode(language);
    return code.isEmpty() ? QStringLiteral("EN") : code.toUpper();
}

bool QuendaLanguagePresentation::isSelected(const QString &choiceCode, const QString &resolvedCode)
{
    return choiceCode.compare(resolvedCode, Qt::CaseInsensitive) == 0;
}

QPointF QuendaLanguageMenuPlacement::origin(const QRectF &control)
{
    return {control.left() + horizontalOffset, control.bottom() + verticalGap};
}

QPointF QuendaLanguageMenuPlacement::clampedOrigin(const QRectF &control, const QRectF &window)
{
    const qreal leftCandidate = control.left() + horizontalOffset;
    const qreal rightLimit = window.right() - width - trailingInset;
    // The right limit is raised to the window's left edge first, so that edge wins when the window
    // is narrow. Window 0..300 with a control at x 100: the candidate is 20 and the limit is
    // 300-210-10 = 80, so x = 20. With a control at 350 in window 0..400, the limit is 180 and x =
    // 180. In window 0..150 the limit is -70, which is raised to 0, so x = 0.
    const qreal x = std::min(std::max(window.left(), rightLimit), std::max(window.left(), leftCandidate));
    return {x, control.bottom() + verticalGap};
}

QuendaLanguageMenu::QuendaLanguageMenu(const QString &resolvedCode, const QList<QuendaLanguageChoice> &choices,
                                       std::function<void(const QuendaLanguageChoice &)> select, QWidget *parent)
    : QWidget(parent)
    , m_shadow(new QGraphicsDropShadowEffect(this))
{
    setObjectName(QStringLiteral("quendaLanguageMenu"));
    // Matches the width that clampedOrigin() assumes, so the right-edge clamp lines up with the
    // real panel.
    setFixedWidth(int(QuendaLanguageMenuPlacement::width));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(0);
    for (const QuendaLanguageChoice &choice : choices) {
        auto *row =
            new QuendaLanguageMenuRow(choice, QuendaLanguagePresentation::isSelected(choice.code, resolvedCode));
        // The choice is captured by value, so each row reports its own entry.
        connect(row, &QAbstractButton::clicked, this, [select, choice] { select(choice); });
        layout->addWidget(row);
    }
    // Runs after the rows exist, because it only visits current children; each row gets its own
    // ring.
    quendaFocusRings(this);
    m_shadow->setBlurRadius(30);
    m_shadow->setOffset(0, 20);
    setGraphicsEffect(m_shadow);
    // Connected before the first sync, so a scheme change after construction is not missed.
    connect(&QuendaSchemeCenter::instance(), &QuendaSchemeCenter::schemeChanged, this, &QuendaLanguageMenu::syncShadow);
    syncShadow();
}

void QuendaLanguageMenu::syncShadow()
{
    const bool dark = QuendaSchemeCenter::schemeFor(this) == QuendaColorScheme::dark;
    // A stronger shadow in dark mode: 55% black against 20% in light.
    m_shadow->setColor(QColor::fromRgbF(0, 0, 0, dark ? 0.55f : 0.2f));
}

void QuendaLanguageMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Circular corners here, unlike the controls.
    const QuendaShape shape = QuendaShape::rounded(rect(), panelRadius, false);
    painter.fillPath(shape.path(), QuendaTheme::panel().resolved(this));
    // The 1-point line lies entirely inside the rounded shape, so it is not cut off at the
    // widget's edge.
    QuendaControlBorder::strokeInside(painter, shape, QuendaTheme::line().resolved(this), 1.0);
}

void QuendaLanguageMenu::mousePressEvent(QMouseEvent *event)
{
    // A click on the panel's own padding must not reach the layer that closes the menu.
    event->accept();
}

void QuendaLanguageMenu::showEvent(QShowEvent *event)
{
    // Re-applies the colour just before the panel appears, on top of the schemeChanged connection.
    syncShadow();
    QWidget::showEvent(event);
}
