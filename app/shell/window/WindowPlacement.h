#pragma once

#include <QByteArray>
#include <QObject>

class QSettings;
class QWidget;

namespace pagrex {

// Keeps the window where the user left it: its position and size are stored under
// "PagrexWindowPlacement" each time it is hidden (closing hides it) and when the application
// quits, and put back when it is created again at the next launch and whenever it is shown
// again. A stored value that cannot be read is ignored: the window opens where it would anyway.
class WindowPlacement : public QObject
{
    Q_OBJECT

public:
    static constexpr char key[] = "PagrexWindowPlacement";

    // Restores the stored placement at once; defaults must outlive this object.
    WindowPlacement(QWidget &window, QSettings &defaults);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void remember();

    QWidget &m_window;
    QSettings &m_defaults;
    QByteArray m_placement;
};

} // namespace pagrex
