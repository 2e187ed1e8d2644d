/*
 * Builds the language menu panel as a column of rows, one per choice. The row whose code matches
 * the resolved code, ignoring case, is built as selected. A click on any row calls `select` with
 * that row's choice. The panel paints its own rounded fill and outline. A drop shadow follows the
 * colour scheme: it is recomputed at construction, on each scheme change and on each show. Mouse
 * presses on the panel stop at the panel.
 */
#include "QuendaLanguageMenu.h"

#include "QuendaControlBorder.h"
#include "QuendaLanguageMenuPlacement.h"
#include "QuendaLanguageMenuRow.h"
#include "QuendaLanguagePresentation.h"
#include "QuendaTheme.h"

#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr qreal panelRadius = 10;
}

QuendaLanguageMenu::QuendaLanguageMenu(const QString &resolvedCode, const QList<QuendaLanguageChoice> &choices,
                                       std::function<void(const QuendaLanguageChoice &)> select, QWidget *parent)
    : QWidget(parent)
    , m_shadow(new QGraphicsDropShadowEffect(this))
{
    setObjectName(QStringLiteral("quendaLanguageMenu"));
    // The width comes from the placement rules, so the position clampedOrigin() computes matches
    // the panel's real size.
    setFixedWidth(int(QuendaLanguageMenuPlacement::width));
    auto *layout = new QVBoxLayout(this);
    // The 6-point padding around the rows is the panel area that mousePressEvent keeps from
    // passing clicks on.
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(0);
    for (const QuendaLanguageChoice &choice : choices) {
        auto *row =
            new QuendaLanguageMenuRow(choice, QuendaLanguagePresentation::isSelected(choice.code, resolvedCode));
        // The choice is captured by value, so the callback still has it after the caller's list is
        // gone.
        connect(row, &QAbstractButton::clicked, this, [select, choice] { select(choice); });
        layout->addWidget(row);
    }
    m_shadow->setBlurRadius(30);
    m_shadow->setOffset(0, 20);
    setGraphicsEffect(m_shadow);
    // The connection goes away with the panel, so a closed menu takes no further scheme updates.
    connect(&QuendaSchemeCenter::instance(), &QuendaSchemeCenter::schemeChanged, this, &QuendaLanguageMenu::syncShadow);
    syncShadow();
}

void QuendaLanguageMenu::syncShadow()
{
    const bool dark = QuendaSchemeCenter::schemeFor(this) == QuendaColorScheme::dark;
    // The shadow is darker on the dark scheme (alpha 0.55) than on the light one (0.2), so it
    // stays visible against either background.
    m_shadow->setColor(QColor::fromRgbF(0, 0, 0, dark ? 0.55f : 0.2f));
}

void QuendaLanguageMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Circular corners here, unlike the controls.
    const QuendaShape shape = QuendaShape::rounded(rect(), panelRadius, false);
    painter.fillPath(shape.path(), QuendaTheme::panel().resolved(this));
    QuendaControlBorder::strokeInside(painter, shape, QuendaTheme::line().resolved(this), 1.0);
}

// Accepting the event stops Qt from passing it on to the parent widget.
void QuendaLanguageMenu::mousePressEvent(QMouseEvent *event)
{
    // A click on the panel's own padding must not reach the layer that closes the menu.
    event->accept();
}

void QuendaLanguageMenu::showEvent(QShowEvent *event)
{
    // The colour is read again on every show, so it matches the scheme the panel resolves to at
    // that moment.
    syncShadow();
    QWidget::showEvent(event);
}
