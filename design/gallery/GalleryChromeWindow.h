#pragma once

#include <QWidget>

// A frameless window drawing its own chrome: title bar with pipeline tabs and a theme cycle
// button, a resizable side panel and a few boxes. It moves, resizes and answers double
// clicks through the window system; its own buttons close, minimise and zoom it.
class GalleryChromeWindow : public QWidget
{
    Q_OBJECT

public:
    explicit GalleryChromeWindow(QWidget *parent = nullptr);

    // Shows the one demo window, creating it on first use.
    static void showDemo();

protected:
    void paintEvent(QPaintEvent *event) override;
};
