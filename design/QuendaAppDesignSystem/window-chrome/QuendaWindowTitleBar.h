#pragma once

#include <QWidget>

class QuendaHairline;
class QuendaTitleBarGestureLayer;

// The 40-point title-bar band of a window that draws its own chrome: room for the standard
// buttons at the leading end, then the leading area, the pipeline area (centred between the
// others, given room first) and the toolbar area; on `controlSurface` with a `line` hairline
// along the bottom. The pipeline area reaches down over the hairline, so a selected tab opens
// into the content below.
class QuendaWindowTitleBar : public QWidget
{
    Q_OBJECT

public:
    // Takes ownership of the three areas (any may be null).
    QuendaWindowTitleBar(QWidget *leading, QWidget *pipeline, QWidget *toolbar, QWidget *parent = nullptr);
    // With an empty leading area.
    QuendaWindowTitleBar(QWidget *pipeline, QWidget *toolbar);

    QWidget *leading() const { return m_leading; }
    QWidget *pipeline() const { return m_pipeline; }
    QWidget *toolbar() const { return m_toolbar; }
    QuendaTitleBarGestureLayer *gestureLayer() const { return m_gestureLayer; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QuendaHairline *m_hairline;
    QuendaTitleBarGestureLayer *m_gestureLayer;
    QWidget *m_leading;
    QWidget *m_pipeline;
    QWidget *m_toolbar;
};
