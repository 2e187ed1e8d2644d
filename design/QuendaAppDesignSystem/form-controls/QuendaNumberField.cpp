/*
 * Holds a 64-bit integer clamped to a range and shows it in a frameless editor. Beside the editor
 * sit a column of two arrow buttons split by a hairline and a fixed-width unit label; vertical
 * hairlines separate the three parts inside a 1-point border. Every change to the value goes
 * through setValue, which clamps it, rewrites the editor's text and emits valueChanged only on a
 * real change. Typed text is read back only when editing finishes: commitEdit parses it with the
 * widget's locale and either stores the result or restores the shown value.
 */
#include "QuendaNumberField.h"

#include <QuendaAppDesignSystem/form-controls/QuendaNumberFieldArrow.h>
#include <QuendaAppDesignSystem/painting/QuendaControlBorder.h>
#include <QuendaAppDesignSystem/painting/QuendaHairline.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaMetrics.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// These fixed widths, with the two separators and the border, add up to the width in sizeHint.
constexpr int editorWidth = 64;
constexpr int arrowWidth = 20;
constexpr int unitWidth = 51;
// Height inside the 1-point border; with the border the field is 30 points high.
constexpr int innerHeight = 28;
constexpr int fieldRadius = 7;
} // namespace

QuendaNumberField::QuendaNumberField(qint64 value, qint64 minimum, qint64 maximum, qint64 step, const QString &unit,
                                     QWidget *parent)
    : QWidget(parent)
    , m_value(qBound(minimum, value, maximum))
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_step(qMax<qint64>(step, 1))
    , m_unit(unit)
    , m_editor(new QLineEdit)
    , m_up(new QuendaNumberFieldArrow(QuendaNumberFieldArrow::Direction::up, QStringLiteral("Increase ") + unit))
    , m_down(new QuendaNumberFieldArrow(QuendaNumberFieldArrow::Direction::down, QStringLiteral("Decrease ") + unit))
{
    Q_ASSERT(minimum <= maximum);
    m_editor->setObjectName(QStringLiteral("quendaNumberEditor"));
    m_editor->setFrame(false);
    m_editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_editor->setFont(QuendaFont::system(13, 400));
    m_editor->setAccessibleName(unit);
    m_editor->setAttribute(Qt::WA_MacShowFocusRect, false);
    setFocusProxy(m_editor);
    auto *editorBox = new QWidget;
    editorBox->setFixedWidth(editorWidth);
    auto *editorLayout = new QHBoxLayout(editorBox);
    editorLayout->setContentsMargins(6, 0, 6, 0);
    editorLayout->addWidget(m_editor);

    m_up->setObjectName(QStringLiteral("quendaNumberUp"));
    m_down->setObjectName(QStringLiteral("quendaNumberDown"));
    auto *arrows = new QWidget;
    arrows->setFixedWidth(arrowWidth);
    auto *arrowLayout = new QVBoxLayout(arrows);
    arrowLayout->setContentsMargins(0, 0, 0, 0);
    arrowLayout->setSpacing(0);
    // Equal stretch gives the two arrows the same height, with the hairline between them.
    arrowLayout->addWidget(m_up, 1);
    arrowLayout->addWidget(new QuendaHairline(false, QuendaTheme::line()));
    arrowLayout->addWidget(m_down, 1);

    auto *unitText = new QuendaText(unit);
    unitText->setFont(QuendaFont::system(12, 400));
    unitText->setColor(QuendaTheme::muted());
    // A unit wider than its box is cut off with an ellipsis rather than widening the field.
    unitText->setElideMode(Qt::ElideRight);
    auto *unitBox = new QWidget;
    unitBox->setFixedWidth(unitWidth);
    auto *unitLayout = new QHBoxLayout(unitBox);
    unitLayout->setContentsMargins(8, 0, 8, 0);
    unitLayout->addWidget(unitText);

    auto *row = new QHBoxLayout(this);
    // The 1-point margins leave room for the border that paintEvent draws around the content.
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    row->addWidget(editorBox);
    row->addWidget(new QuendaHairline(true, QuendaTheme::line()));
    row->addWidget(arrows);
    row->addWidget(new QuendaHairline(true, QuendaTheme::line()));
    row->addWidget(unitBox);
    // The field never resizes; its size is the sum given by sizeHint.
    setFixedSize(sizeHint());

    connect(m_editor, &QLineEdit::editingFinished, this, &QuendaNumberField::commitEdit);
    connect(m_up, &QAbstractButton::clicked, this, &QuendaNumberField::stepUp);
    connect(m_down, &QAbstractButton::clicked, this, &QuendaNumberField::stepDown);
    connect(&QuendaSchemeCenter::instance(), &QuendaSchemeCenter::schemeChanged, this, &QuendaNumberField::syncColors);
    syncColors();
    showValue();
}

QSize QuendaNumberField::sizeHint() const
{
    // 64 + 1 + 20 + 1 + 51 + 2 = 139 wide and 28 + 2 = 30 high: three boxes, two hairlines and a
    // border point on each side.
    return QSize(editorWidth + 1 + arrowWidth + 1 + unitWidth + 2, innerHeight + 2);
}

void QuendaNumberField::setValue(qint64 value)
{
    const qint64 clamped = qBound(m_minimum, value, m_maximum);
    const bool changed = clamped != m_value;
    m_value = clamped;
    // The text shows the stored number even when the value stays (a typed 250 becomes 100).
    showValue();
    if (changed)
        emit valueChanged(m_value);
}

void QuendaNumberField::stepUp()
{
    // Subtracting first keeps a step past the largest whole number from overflowing.
    setValue(m_step > m_maximum - m_value ? m_maximum : m_value + m_step);
}

void QuendaNumberField::stepDown()
{
    // Mirrors stepUp: with a minimum of 0, a value of 3 and a step of 5, the room left (3) is less
    // than 5, so the value goes to 0.
    setValue(m_step > m_value - m_minimum ? m_minimum : m_value - m_step);
}

std::optional<qint64> QuendaNumberField::parse(const QString &text, const QLocale &locale)
{
    bool ok = false;
    // Surrounding whitespace is dropped; text the locale can't read as a whole number, such as a
    // fraction, gives nullopt.
    const qint64 number = locale.toLongLong(text.trimmed(), &ok);
    if (ok)
        return number;
    return std::nullopt;
}

void QuendaNumberField::commitEdit()
{
    // Unreadable text is replaced by the stored value, so the editor doesn't keep text that the
    // value doesn't match.
    const auto typed = parse(m_editor->text(), locale());
    if (typed)
        setValue(*typed);
    else
        showValue();
}

void QuendaNumberField::showValue()
{
    // Formats with the widget's locale, which may add group separators; parse accepts them back.
    m_editor->setText(locale().toString(m_value));
}

void QuendaNumberField::syncColors()
{
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, QuendaTheme::text().resolved(this));
    palette.setColor(QPalette::Disabled, QPalette::Text, QuendaTheme::muted().resolved(this));
    palette.setColor(QPalette::Highlight, QuendaTheme::selection().resolved(this));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    m_editor->setPalette(palette);
}

void QuendaNumberField::changeEvent(QEvent *event)
{
    // A new locale changes how the same number is written, so the text is formatted again.
    if (event->type() == QEvent::LocaleChange)
        showValue();
    if (event->type() == QEvent::ParentChange)
        syncColors();
    QWidget::changeEvent(event);
}

void QuendaNumberField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QuendaShape shape = QuendaShape::rounded(rect(), fieldRadius);
    // One rounded surface and border span the whole field; the arrows paint their own backgrounds
    // over their part.
    painter.fillPath(shape.path(), QuendaTheme::field().resolved(this));
    QuendaControlBorder::paint(painter, shape, QuendaTheme::controlBorder().resolved(this), !isEnabled());
}
