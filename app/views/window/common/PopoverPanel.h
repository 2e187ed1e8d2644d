#pragma once

#include <QList>
#include <QWidget>

namespace pagrex {

// A list of choices that opens over its anchor's window as a popup, child of the anchor (where
// assistive technology finds it): the panel's fill and outline, and the keys of a menu. Up and
// Down move the focus between the choices added, in their order; Escape closes.
class PopoverPanel : public QWidget
{
    Q_OBJECT

public:
    explicit PopoverPanel(QWidget *anchor);

protected:
    QWidget *anchor() const { return m_anchor; }
    // The anchor on the screen.
    QRect anchorOnScreen() const;
    // The anchor's window on the screen less the bands' margin all round: the panel stays
    // inside, so that its outline never meets the window's edge.
    QRect roomInWindow() const;
    // Moves the panel to x (kept inside roomInWindow()) and y, shows it, and gives focus to
    // focused, if any, as the keyboard or the pointer opened it.
    void showAt(int x, int y, QWidget *focused);
    const QList<QWidget *> &choices() const { return m_choices; }
    // Makes choice the next one the arrows reach.
    void addKeyboardChoice(QWidget *choice);

    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_anchor;
    QList<QWidget *> m_choices;
};

} // namespace pagrex
