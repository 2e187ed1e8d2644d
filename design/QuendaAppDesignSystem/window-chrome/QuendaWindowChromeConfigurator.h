#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;
class QuendaWindowButton;
class QuendaWindowEdge;

// Makes a top-level window draw its own chrome while keeping the window system's behaviour:
// the window loses the window manager's frame, shows our close, minimise and zoom buttons
// with centres 19, 42 and 65 points from its left edge and 20 points below its top (the
// middle of a QuendaWindowTitleBar), outlines its edge (QuendaWindowEdge), and resizes from
// its edges through the window system.
// It lives as long as the window.
class QuendaWindowChromeConfigurator : public QObject
{
    Q_OBJECT

public:
    // Pointer distance from a window edge within which a press resizes.
    static constexpr int resizeMargin = 4;
    static constexpr int buttonCentreY = 20;
    static constexpr int buttonCentresX[3] = {19, 42, 65};

    // `toolbarIdentifier` names the kind of window to the window system (its role), so that
    // a session manager can tell such windows apart.
    explicit QuendaWindowChromeConfigurator(QWidget *window,
                                            const QString &toolbarIdentifier = defaultToolbarIdentifier());
    ~QuendaWindowChromeConfigurator() override;

    static QString defaultToolbarIdentifier();
    QString toolbarIdentifier() const { return m_toolbarIdentifier; }

    QuendaWindowButton *closeButton() const { return m_close; }
    QuendaWindowButton *minimizeButton() const { return m_minimize; }
    QuendaWindowButton *zoomButton() const { return m_zoom; }

    // Puts the three buttons and the edge in place, above the window's other children.
    void placeButtons();
    // The window edges a pointer at `point` (window coordinates) resizes.
    static Qt::Edges edgesAt(QPoint point, QSize size);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchHandle();
    bool handleWindowMouse(QEvent *event);
    void showResizeCursor(Qt::Edges edges);

    QWidget *m_window;
    QString m_toolbarIdentifier;
    QuendaWindowButton *m_close;
    QuendaWindowButton *m_minimize;
    QuendaWindowButton *m_zoom;
    QuendaWindowEdge *m_edge;
    QPointer<QWindow> m_handle;
    bool m_cursorPushed = false;
};
