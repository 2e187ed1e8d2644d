/*
 * Wraps a frameless line edit in a widget that paints the rounded surface and border itself and
 * draws a focus ring through a decoration above it. The label serves as the editor's placeholder
 * and accessible name, and the editor's textChanged is forwarded. syncColors builds the editor's
 * palette from theme tokens resolved against this widget. It runs on construction, on every scheme
 * change, when the parent changes and on each show.
 */
#include "QuendaField.h"

#include <QuendaAppDesignSystem/painting/QuendaControlBorder.h>
#include <QuendaAppDesignSystem/painting/QuendaDecoration.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/tokens/QuendaMetrics.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace {
constexpr int horizontalPadding = 9;
// The focus ring lies 3 points outside the field; the decoration gets the same margin so that the
// ring can be painted there.
constexpr int outlineOutset = 3;

QuendaShape fieldShape(const QRectF &rect)
{
    return QuendaShape::rounded(rect, QuendaMetrics::controlRadius);
}
} // namespace

QuendaField::QuendaField(const QString &label, std::optional<int> width, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_editor(new QLineEdit)
{
    // The editor draws no frame or focus rectangle of its own; the field paints the surface, the
    // border and the ring.
    m_editor->setFrame(false);
    m_editor->setFont(QuendaFont::system(13, 400));
    m_editor->setPlaceholderText(label);
    m_editor->setAccessibleName(label);
    m_editor->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_editor->setObjectName(QStringLiteral("quendaFieldEditor"));
    // Focusing the field moves focus into the editor, which is what the ring's check looks at.
    setFocusProxy(m_editor);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(horizontalPadding, 0, horizontalPadding, 0);
    layout->addWidget(m_editor);
    setFixedHeight(QuendaMetrics::controlHeight);
    // Applies the optional width: fixed when one is given, otherwise free to stretch.
    setFieldWidth(width);

    connect(m_editor, &QLineEdit::textChanged, this, &QuendaField::textChanged);
    connect(&QuendaSchemeCenter::instance(), &QuendaSchemeCenter::schemeChanged, this, &QuendaField::syncColors);

    new QuendaDecoration(this, QMargins(outlineOutset, outlineOutset, outlineOutset, outlineOutset),
                         QuendaDecoration::Layer::above, [this](QPainter &painter, const QRectF &target) {
                             // The ring is drawn only while the field is enabled and the editor
                             // holds focus.
                             if (!isEnabled() || !m_editor->hasFocus())
                                 return;
                             // A negative inset of outlineOutset grows the shape out to the
                             // decoration's 3-point margin.
                             QuendaControlBorder::strokeInside(painter, fieldShape(target).insetBy(-outlineOutset),
                                                               QuendaTheme::information().resolved(this),
                                                               QuendaMetrics::focusRingWidth);
                         });
    syncColors();
}

void QuendaField::setLabel(const QString &label)
{
    m_label = label;
    m_editor->setPlaceholderText(label);
    m_editor->setAccessibleName(label);
}

QString QuendaField::text() const
{
    return m_editor->text();
}

void QuendaField::setText(const QString &text)
{
    // Leaves the editor untouched when the text is already equal, so the cursor position and any
    // selection survive.
    if (text != m_editor->text())
        m_editor->setText(text);
}

void QuendaField::setFieldWidth(std::optional<int> width)
{
    m_width = width;
    if (width) {
        setFixedWidth(*width);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    } else {
        // Both bounds are reset; otherwise an earlier fixed width would keep pinning the field.
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
}

QSize QuendaField::sizeHint() const
{
    // Without a width the hint offers 160 points, which the expanding policy may grow.
    return QSize(m_width.value_or(160), QuendaMetrics::controlHeight);
}

void QuendaField::syncColors()
{
    // The editor draws its own text; give it the token colours of the scheme in effect here.
    QPalette palette;
    // A transparent base lets the surface painted by paintEvent show through the editor.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, QuendaTheme::text().resolved(this));
    palette.setColor(QPalette::Disabled, QPalette::Text, QuendaTheme::muted().resolved(this));
    palette.setColor(QPalette::PlaceholderText, QuendaTheme::muted().resolved(this));
    palette.setColor(QPalette::Highlight, QuendaTheme::selection().resolved(this));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    m_editor->setPalette(palette);
}

void QuendaField::changeEvent(QEvent *event)
{
    // A new parent can change the scheme that the tokens resolve against, so the colours are taken
    // again.
    if (event->type() == QEvent::ParentChange)
        syncColors();
    QWidget::changeEvent(event);
}

void QuendaField::showEvent(QShowEvent *event)
{
    syncColors();
    QWidget::showEvent(event);
}

void QuendaField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QuendaShape shape = fieldShape(rect());
    painter.fillPath(shape.path(), QuendaTheme::controlSurface().resolved(this));
    // Passes whether the field is disabled, so the border can show that state.
    QuendaControlBorder::paint(painter, shape, QuendaTheme::controlBorder().resolved(this), !isEnabled());
}
