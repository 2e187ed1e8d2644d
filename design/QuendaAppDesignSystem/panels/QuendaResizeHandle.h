#pragma once

#include <QuendaAppDesignSystem/panels/QuendaPanelWidth.h>

#include <QWidget>

#include <optional>

class QuendaResizeKeyboard;

// An 8-point strip centred on a panel's vertical edge that edits the panel's width: by
// dragging (every change measured from where the drag began), by a double click (back to the
// standard width), and by the arrow keys and accessibility actions (16 points a step). Every
// width it produces lies within the policy. Hovering shows the left-right resize cursor;
// dragging and keyboard focus show a 2-point `accent` line.
class QuendaResizeHandle : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double panelWidth READ panelWidth WRITE setPanelWidth NOTIFY panelWidthChanged)

public:
    static constexpr int thickness = 8;

    QuendaResizeHandle(double width, const QuendaPanelWidth &policy, QuendaPanelEdge edge,
                       const QString &accessibilityLabel, const QString &resetHint, QWidget *parent = nullptr);
    ~QuendaResizeHandle() override;

    // The width the handle edits; the owner keeps it in step with its panel.
    double panelWidth() const { return m_width; }
    void setPanelWidth(double width);
    QuendaPanelWidth policy() const { return m_policy; }
    QuendaPanelEdge edge() const { return m_edge; }

    bool isDragging() const { return m_dragStart.has_value(); }
    bool isHovering() const { return m_hovering; }
    // Whether this handle has the resize cursor on the application's cursor stack.
    bool cursorPushed() const { return m_cursorPushed; }
    bool showsAccent() const;

    // Where the strip goes for a panel with `panelGeometry`: centred on its `edge`, half over
    // the panel and half outside it.
    static QRect placement(const QRect &panelGeometry, QuendaPanelEdge edge);

signals:
    void panelWidthChanged(double width);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void moveByKeyboard(double delta);
    void updateHover(bool hovering);
    void resetInteraction();

    double m_width;
    QuendaPanelWidth m_policy;
    QuendaPanelEdge m_edge;
    std::optional<double> m_dragStart;
    std::optional<QPointF> m_pressGlobal;
    bool m_hovering = false;
    bool m_cursorPushed = false;
};
