/*
 * Builds a settings row from a hairline over a body widget that holds the label, the optional
 * value and the control. A decoration paints the selection highlight and reads m_selected each
 * time it draws. setFirst hides the hairline and setSelected stores the flag, updates the
 * accessible state and repaints the decoration. setTappable makes the body's event filter turn a
 * left-button press and release inside the body into tapped().
 */
#include "QuendaSettingRow.h"

#include <QuendaAppDesignSystem/accessibility/QuendaAccessibility.h>
#include <QuendaAppDesignSystem/painting/QuendaDecoration.h>
#include <QuendaAppDesignSystem/painting/QuendaHairline.h>
#include <QuendaAppDesignSystem/painting/QuendaShape.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// Minimum body height: after the 8-point padding above and below, it leaves 30 points for the
// texts and the control.
constexpr int rowMinimumHeight = 46;
constexpr int rowPadding = 8;
// How far the highlight extends past the body on each side; the decoration gets the same 8-point
// margin so that it has room to paint the overhang.
constexpr int highlightReach = 8;
constexpr qreal highlightRadius = 6;
} // namespace

QuendaSettingRow::QuendaSettingRow(const QString &label, const std::optional<QString> &value, QWidget *control,
                                   QWidget *parent)
    : QWidget(parent)
    , m_hairline(new QuendaHairline(false, QuendaTheme::line()))
    , m_body(new QWidget)
    , m_label(new QuendaText(label))
    , m_value(new QuendaText)
    , m_control(control)
{
    m_body->setObjectName(QStringLiteral("quendaSettingRowBody"));
    m_body->setMinimumHeight(rowMinimumHeight);
    // The row watches the body's own events so that clicks on it can become tapped(); see
    // eventFilter.
    m_body->installEventFilter(this);

    m_label->setFont(QuendaFont::system(13, 400));
    m_label->setColor(QuendaTheme::text());
    m_label->setMinimumHeight(18);
    m_value->setFont(QuendaFont::system(11, 400));
    m_value->setColor(QuendaTheme::muted());
    m_value->setMinimumHeight(15);
    // A long value wraps rather than widening the row past a narrow window.
    m_value->setWrapping(true);
    // Sets the value text and hides the value line when there is none, so a row with only a label
    // keeps no empty line under it.
    setValue(value);

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    texts->addWidget(m_label);
    texts->addWidget(m_value);
    // A control taller than the texts (a field with a message under it) leaves them together at
    // the top, beside it.
    texts->addStretch(1);

    auto *row = new QHBoxLayout(m_body);
    row->setContentsMargins(0, rowPadding, 0, rowPadding);
    row->setSpacing(10);
    row->addLayout(texts);
    row->addSpacing(10);
    // The stretch pushes the control to the trailing edge however short the texts are.
    row->addStretch(1);
    if (control)
        row->addWidget(control, 0, Qt::AlignVCenter);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_hairline);
    column->addWidget(m_body);

    // The highlight reaches beyond the row's sides without widening its layout.
    m_highlight = new QuendaDecoration(this, QMargins(highlightReach, 0, highlightReach, 0),
                                       QuendaDecoration::Layer::below, [this](QPainter &painter, const QRectF &target) {
                                           if (!m_selected)
                                               return;
                                           // The body's geometry is relative to this row, so it is
                                           // moved by target's top left into the painter's
                                           // coordinates; the hairline above stays outside the
                                           // highlight.
                                           const QRectF body = QRectF(m_body->geometry()).translated(target.topLeft());
                                           // Widens the highlight only sideways: a 300-point body
                                           // gives a 316-point highlight starting 8 points before
                                           // it.
                                           const QRectF area = body.adjusted(-highlightReach, 0, highlightReach, 0);
                                           painter.fillPath(QuendaShape::rounded(area, highlightRadius).path(),
                                                            QuendaTheme::selectionFill().resolved(this));
                                       });
    // Starts out reported as not selected, matching m_selected's initial false.
    QuendaAccessibility::setSelected(this, false);
}

QString QuendaSettingRow::label() const
{
    return m_label->text();
}

void QuendaSettingRow::setLabel(const QString &label)
{
    m_label->setText(label);
}

void QuendaSettingRow::setValue(const std::optional<QString> &value)
{
    m_value->setText(value.value_or(QString()));
    // nullopt hides the line; an empty string still shows it, at its 15-point minimum height.
    m_value->setVisible(value.has_value());
}

void QuendaSettingRow::setFirst(bool first)
{
    m_first = first;
    // The first row has no row above it to separate from, so its hairline is hidden.
    m_hairline->setVisible(!first);
}

void QuendaSettingRow::setSelected(bool selected)
{
    m_selected = selected;
    QuendaAccessibility::setSelected(this, selected);
    // Only the decoration's painter reads m_selected, so only the decoration is repainted.
    m_highlight->update();
}

void QuendaSettingRow::setTappable(bool tappable)
{
    m_tappable = tappable;
}

// Takes only left-button presses and releases on the body of a tappable row; every other event,
// and every event while the row is not tappable, gets the default handling. A release emits
// tapped() only when it lands inside the body, so pressing and dragging out of the row cancels the
// tap.
bool QuendaSettingRow::eventFilter(QObject *watched, QEvent *event)
{
    // Clicks on the row's empty parts and texts reach the body; the control keeps its own.
    if (watched != m_body || !m_tappable)
        return QWidget::eventFilter(watched, event);
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return QWidget::eventFilter(watched, event);
    if (type == QEvent::MouseButtonRelease && m_body->rect().contains(mouse->position().toPoint()))
        emit tapped();
    // Taking the press makes the body receive the matching release.
    return true;
}
