#include "QuendaWindowTitleBar.h"

#include <QuendaAppDesignSystem/painting/QuendaHairline.h>
#include <QuendaAppDesignSystem/tokens/QuendaMetrics.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>
#include <QuendaAppDesignSystem/window-chrome/QuendaTitleBarGestureLayer.h>

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// Keeps the standard buttons' area (centres 19, 42 and 65 points in) free.
constexpr int buttonsAreaWidth = 66;
constexpr int areaHeight = 39;
// Centres 30-point controls on the bar's middle: 4.5 points on a display that can place it.
constexpr int controlTop = 5;

// An area in a frame `height` high, aligned to the top or the bottom.
QWidget *framed(QWidget *area, int height, int top, Qt::Alignment alignment)
{
    auto *frame = new QWidget;
    frame->setFixedHeight(height);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, top, 0, 0);
    layout->setSpacing(0);
    if (area)
        layout->addWidget(area, 0, alignment);
    else
        layout->addStretch(1);
    return frame;
}

// Space that takes what the areas leave; a widget rather than a stretch, so the row's spacing
// applies beside it as well.
QWidget *flexibleSpace()
{
    auto *space = new QWidget;
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    space->setMinimumWidth(0);
    return space;
}

// The standard buttons' area: clicks there belong to the buttons or to nothing.
QWidget *buttonsArea()
{
    auto *area = new QWidget;
    area->setFixedSize(buttonsAreaWidth, areaHeight);
    area->setAttribute(Qt::WA_TransparentForMouseEvents);
    return area;
}
} // namespace

QuendaWindowTitleBar::QuendaWindowTitleBar(QWidget *leading, QWidget *pipeline, QWidget *toolbar, QWidget *parent)
    : QWidget(parent)
    , m_hairline(new QuendaHairline(false, QuendaTheme::line(), this))
    , m_gestureLayer(new QuendaTitleBarGestureLayer(this))
    , m_leading(leading)
    , m_pipeline(pipeline)
    , m_toolbar(toolbar)
{
    setObjectName(QStringLiteral("quendaWindowTitleBar"));
    setFixedHeight(QuendaMetrics::titleBarHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *row = new QHBoxLayout(m_gestureLayer);
    row->setContentsMargins(12, 0, 10, 0);
    row->setSpacing(8);
    row->addWidget(buttonsArea(), 0, Qt::AlignTop);
    row->addWidget(framed(leading, areaHeight, controlTop, Qt::AlignTop | Qt::AlignLeft), 0, Qt::AlignTop);
    row->addWidget(flexibleSpace(), 1);
    // The pipeline gets its room before the leading and toolbar areas.
    auto *pipelineFrame = framed(pipeline, QuendaMetrics::titleBarHeight, 0, Qt::AlignBottom);
    pipelineFrame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row->addWidget(pipelineFrame, 0, Qt::AlignBottom);
    row->addWidget(flexibleSpace(), 1);
    row->addWidget(framed(toolbar, areaHeight, controlTop, Qt::AlignTop | Qt::AlignRight), 0, Qt::AlignTop);
}

QuendaWindowTitleBar::QuendaWindowTitleBar(QWidget *pipeline, QWidget *toolbar)
    : QuendaWindowTitleBar(nullptr, pipeline, toolbar)
{}

QSize QuendaWindowTitleBar::sizeHint() const
{
    return QSize(m_gestureLayer->sizeHint().width(), QuendaMetrics::titleBarHeight);
}

QSize QuendaWindowTitleBar::minimumSizeHint() const
{
    return QSize(m_gestureLayer->minimumSizeHint().width(), QuendaMetrics::titleBarHeight);
}

void QuendaWindowTitleBar::resizeEvent(QResizeEvent *event)
{
    // Back to front: the surface (painted), the hairline, then the layer holding the areas.
    m_hairline->setGeometry(0, height() - 1, width(), 1);
    m_gestureLayer->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void QuendaWindowTitleBar::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QuendaTheme::controlSurface().resolved(this));
}
