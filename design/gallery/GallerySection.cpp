/*
 * GallerySection stacks a muted small-caps caption over a grid that sits in a row with a trailing
 * stretch. addSample puts a captioned cell at one grid position, and addWide places a widget,
 * captioned only when a caption is given, across a full row. galleryShowHover sets a widget's
 * under-mouse attribute directly. galleryFocusWhenShown attaches a FocusOnShow filter that moves
 * focus to the widget after each Show event.
 */
#include "GallerySection.h"

#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaSmallCapsTitle.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

// m_grid is created without a parent; it is attached when the constructor adds it to the row
// layout.
GallerySection::GallerySection(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_grid(new QGridLayout)
{
    auto *caption = new QuendaSmallCapsTitle(title);
    caption->setColor(QuendaTheme::muted());
    m_grid->setHorizontalSpacing(10);
    m_grid->setVerticalSpacing(6);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(caption);
    // Samples keep their own widths; the spare width goes right of them.
    auto *row = new QHBoxLayout;
    row->addLayout(m_grid);
    row->addStretch(1);
    layout->addLayout(row);
}

void GallerySection::addSample(int row, int column, QWidget *sample, const QString &caption)
{
    // Left and top alignment keep each cell at its own size instead of stretching it to the grid
    // cell.
    m_grid->addWidget(captioned(sample, caption), row, column, Qt::AlignLeft | Qt::AlignTop);
}

void GallerySection::addWide(int row, QWidget *widget, const QString &caption)
{
    // A column span of -1 runs the widget from column 0 to the grid's last column, and an empty
    // caption adds the widget bare.
    m_grid->addWidget(caption.isEmpty() ? widget : captioned(widget, caption), row, 0, 1, -1);
}

QWidget *GallerySection::captioned(QWidget *sample, const QString &caption)
{
    auto *cell = new QWidget;
    auto *layout = new QVBoxLayout(cell);
    // Room for focus rings and outlines drawn outside a sample.
    layout->setContentsMargins(5, 5, 5, 0);
    layout->setSpacing(3);
    layout->addWidget(sample, 0, Qt::AlignLeft);
    auto *text = new QuendaText(caption);
    text->setFont(QuendaFont::system(10, 400));
    text->setColor(QuendaTheme::muted());
    layout->addWidget(text, 0, Qt::AlignLeft);
    return cell;
}

void galleryShowHover(QWidget *widget)
{
    // Only the attribute is set; no enter event is sent to the widget.
    widget->setAttribute(Qt::WA_UnderMouse, true);
}

namespace {
// Parented to the widget it watches, so it is deleted with it. Every Show event schedules a focus
// change with tab-focus reason on the next loop turn, and the event is passed on to the base
// filter.
class FocusOnShow : public QObject
{
public:
    explicit FocusOnShow(QWidget *widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *widget = static_cast<QWidget *>(watched);
            // The widget is the timer's context, so the pending focus call is dropped if the
            // widget is deleted before it runs.
            QTimer::singleShot(0, widget, [widget] { widget->setFocus(Qt::TabFocusReason); });
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void galleryFocusWhenShown(QWidget *widget)
{
    new FocusOnShow(widget);
}
