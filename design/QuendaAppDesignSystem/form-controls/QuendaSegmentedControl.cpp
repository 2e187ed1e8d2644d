/*
 * Builds one private button per segment in a horizontal track and keeps the buttons' selected
 * flags in step with a single selection value. A click makes that segment's value the selection
 * and then emits chosen. setSelection marks each segment whose value equals the selection and
 * emits selectionChanged only when the value differs from the stored one. Each button paints its
 * tint only while selected, and the control paints the track beneath the buttons.
 */
#include "QuendaSegmentedControl.h"

#include <QuendaAppDesignSystem/accessibility/QuendaAccessibility.h>
#include <QuendaAppDesignSystem/buttons/QuendaEnterKey.h>
#include <QuendaAppDesignSystem/painting/QuendaControlBorder.h>
#include <QuendaAppDesignSystem/painting/QuendaForeground.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaSymbolImage.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaMetrics.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>

namespace {
constexpr int trackPadding = 3;
constexpr int segmentSpacing = 2;
constexpr int segmentPadding = 10;
constexpr qreal segmentRadius = 6;

QuendaShape segmentShape(const QRect &rect)
{
    return QuendaShape::rounded(rect, segmentRadius);
}

// A segment's button: its hit area is the rounded shape, so clicks in the cut corners miss it.
class SegmentButton : public QAbstractButton, public QuendaForegroundSource
{
public:
    explicit SegmentButton(const QuendaSegment &segment)
        : m_tint(segment.tint.value_or(QuendaTheme::fillSelection()))
    {
        // Tab gives it focus but a click does not, so choosing with the mouse doesn't move focus.
        setFocusPolicy(Qt::TabFocus);
        setAccessibleName(segment.label);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(segmentPadding, 0, segmentPadding, 0);
        layout->setSpacing(6);
        // Stretches on both sides centre the image and the title within the segment's width.
        layout->addStretch(1);
        if (segment.systemImage) {
            auto *image = new QuendaSymbolImage(*segment.systemImage, 16, QSize(16, 16));
            layout->addWidget(image, 0, Qt::AlignVCenter);
        }
        auto *title = new QuendaText(segment.label);
        title->setFont(QuendaFont::system(13, 400));
        layout->addWidget(title, 0, Qt::AlignVCenter);
        layout->addStretch(1);
        // One choice among the others: read as a radio button, checked while selected.
        QuendaAccessibility::setRole(this, QAccessible::RadioButton);
        QuendaAccessibility::setSelected(this, false);
    }

    void setSelected(bool selected)
    {
        m_selected = selected;
        QuendaAccessibility::setSelected(this, selected);
        update();
    }

    // Reports white while selected and the text colour otherwise.
    QuendaColor foregroundColor() const override { return m_selected ? QuendaTheme::white() : QuendaTheme::text(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // An unselected segment paints nothing and lets the track show through.
        if (!m_selected)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(segmentShape(rect()).path(), m_tint.resolved(this));
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        // Keys that quendaPressOnEnter doesn't take get the default button handling.
        if (!quendaPressOnEnter(this, event))
            QAbstractButton::keyPressEvent(event);
    }

    bool hitButton(const QPoint &pos) const override { return segmentShape(rect()).path().contains(pos); }

private:
    QuendaColor m_tint;
    bool m_selected = false;
};
} // namespace

QuendaSegmentedControl::QuendaSegmentedControl(const QList<QuendaSegment> &segments, const QVariant &selection,
                                               bool fill, QWidget *parent)
    : QWidget(parent)
    , m_segments(segments)
    , m_selection(selection)
    , m_fill(fill)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(trackPadding, trackPadding, trackPadding, trackPadding);
    layout->setSpacing(segmentSpacing);
    for (int i = 0; i < segments.size(); ++i) {
        auto *button = new SegmentButton(segments.at(i));
        button->setObjectName(QStringLiteral("segment%1").arg(i));
        // With fill every segment gets the same share whatever its content.
        button->setSizePolicy(fill ? QSizePolicy::Ignored : QSizePolicy::Fixed, QSizePolicy::Expanding);
        // Ignored lets the layout share the width without regard to the hint, while this minimum
        // keeps a segment from shrinking below its content. With 300 points between the paddings,
        // three segments get (300 - 2 × 2) / 3 ≈ 98 each.
        button->setMinimumWidth(fill ? button->sizeHint().width() : 0);
        layout->addWidget(button, fill ? 1 : 0);
        const QVariant value = segments.at(i).value;
        // The value is captured by copy, so each button keeps its own segment's value.
        connect(button, &QAbstractButton::clicked, this, [this, value] {
            setSelection(value);
            emit chosen(value);
        });
    }
    // A group of radio buttons; its name is the accessible name its owner gives it.
    QuendaAccessibility::setRole(this, QAccessible::Grouping);
    setFixedHeight(QuendaMetrics::controlHeight);
    setSizePolicy(fill ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Marks the initial segment; m_selection already equals selection here, so no selectionChanged
    // is emitted.
    setSelection(selection);
}

void QuendaSegmentedControl::setSelection(const QVariant &selection)
{
    const bool changed = selection != m_selection;
    m_selection = selection;
    // The i-th direct child button is taken as the i-th segment's; this relies on the buttons
    // keeping the order in which they were created.
    const auto buttons = findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < buttons.size() && i < m_segments.size(); ++i)
        static_cast<SegmentButton *>(buttons.at(i))->setSelected(m_segments.at(i).value == selection);
    if (changed)
        emit selectionChanged(selection);
}

void QuendaSegmentedControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QuendaShape track = QuendaShape::rounded(rect(), QuendaMetrics::segmentRadius);
    painter.fillPath(track.path(), QuendaTheme::controlSurface().resolved(this));
    // A 1-point border kept within the track's outline.
    QuendaControlBorder::strokeInside(painter, track, QuendaTheme::controlBorder().resolved(this), 1.0);
}
