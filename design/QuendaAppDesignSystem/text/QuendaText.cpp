/*
 * Paints a string in the widget font, on one line (elided or at full width) or word-wrapped when
 * wrapping is on and the text is wider than the widget. The size hints come from font metrics: the
 * natural one-line size and, when wrapping, a height for width that layouts ask for. Setters that
 * change the measured size call updateGeometry(); those that change only the look call update().
 * fitsOnOneLine() decides both the measured height and how the text is painted, so the two agree.
 */
#include "QuendaText.h"

#include <QuendaAppDesignSystem/accessibility/QuendaAccessibility.h>
#include <QuendaAppDesignSystem/painting/QuendaForeground.h>

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace {
// Height of the box used for wrapped measurement, large enough that it never limits the text.
constexpr int unlimited = 100000;
}

QuendaText::QuendaText(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Fixed vertically at the one-line height until setWrapping() changes the policy.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Read as a label whose name is the text shown.
    QuendaAccessibility::install();
}

void QuendaText::setText(const QString &text)
{
    // Skips relayout, repaint and the accessible-name notice when nothing changed.
    if (m_text == text)
        return;
    m_text = text;
    updateGeometry();
    update();
    // The accessible name is the text, so assistive tools are told it changed.
    QuendaAccessibility::notifyNameChanged(this);
}

void QuendaText::setColor(const std::optional<QuendaColor> &color)
{
    m_color = color;
    update();
}

void QuendaText::setWrapping(bool wrapping)
{
    m_wrapping = wrapping;
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(wrapping);
    // Minimum lets wrapped text grow taller than its one-line hint.
    policy.setVerticalPolicy(wrapping ? QSizePolicy::Minimum : QSizePolicy::Fixed);
    setSizePolicy(policy);
    updateGeometry();
}

void QuendaText::setElideMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
    // The elide mode changes minimumSizeHint(), so layouts must ask again.
    updateGeometry();
    update();
}

void QuendaText::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void QuendaText::setWholePixels(const std::optional<QuendaWholePixels> &snap)
{
    m_wholePixels = snap;
    update();
}

QSize QuendaText::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Rounded up, so an advance of 57.3 gives 58.
    return QSize(qCeil(metrics.horizontalAdvance(m_text)), qCeil(metrics.height()));
}

QSize QuendaText::minimumSizeHint() const
{
    // Before the first layout the width is 0, so the natural width is used and the minimum is one
    // line.
    if (m_wrapping)
        return QSize(0, heightForWidth(width() > 0 ? width() : sizeHint().width()));
    // Elided text may shrink to zero width but keeps its line height.
    if (m_elideMode != Qt::ElideNone)
        return QSize(0, sizeHint().height());
    return sizeHint();
}

bool QuendaText::hasHeightForWidth() const
{
    return m_wrapping;
}

int QuendaText::heightForWidth(int width) const
{
    if (!m_wrapping || fitsOnOneLine(width))
        return sizeHint().height();
    const QFontMetricsF metrics(font());
    // The width is at least 1 so the wrap box is never empty.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, qMax(1, width), unlimited), Qt::TextWordWrap, m_text);
    // Never less than one line, even when the bounds come out shorter.
    return qMax(qCeil(bounds.height()), qCeil(metrics.height()));
}

bool QuendaText::fitsOnOneLine(int width) const
{
    // Word wrapping measures a little differently from the advance that sizeHint() rounds up,
    // and would break a text that was given exactly its natural width.
    return QFontMetricsF(font()).horizontalAdvance(m_text) <= width;
}

void QuendaText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(m_color ? m_color->resolved(this) : QuendaForeground::resolve(this));
    // Shifts only the drawing; the geometry is unchanged.
    if (m_wholePixels)
        painter.translate(m_wholePixels->offset(this));
    if (m_wrapping && !fitsOnOneLine(width())) {
        painter.drawText(rect(), int(m_alignment | Qt::TextWordWrap), m_text);
        return;
    }
    const QString shown =
        m_elideMode == Qt::ElideNone ? m_text : QFontMetricsF(font()).elidedText(m_text, m_elideMode, width());
    painter.drawText(rect(), int(m_alignment | Qt::TextSingleLine), shown);
}

void QuendaText::changeEvent(QEvent *event)
{
    // A new font changes every metric used by the size hints.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}
