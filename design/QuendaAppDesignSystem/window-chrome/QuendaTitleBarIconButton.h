#pragma once

#include <QuendaAppDesignSystem/painting/QuendaForeground.h>
#include <QuendaAppDesignSystem/window-chrome/QuendaTitleBarIconButtonStyle.h>

#include <QAbstractButton>

// An icon button of the window's title bar, drawn with QuendaTitleBarIconButtonStyle. The icon
// is any widget, centred in a 19 by 19 frame; it takes the button's foreground colour. `label`
// is its tooltip and accessibility label.
class QuendaTitleBarIconButton : public QAbstractButton, public QuendaForegroundSource
{
    Q_OBJECT
    Q_PROPERTY(bool pressed READ isPressed WRITE setPressed)

public:
    // Takes ownership of `icon`.
    QuendaTitleBarIconButton(const QString &label, QWidget *icon, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    void setLabel(const QString &label);
    bool isPressed() const { return m_style.pressed; }
    void setPressed(bool pressed);
    QWidget *icon() const { return m_icon; }

    QuendaColor foregroundColor() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QString m_label;
    QWidget *m_icon;
    QuendaTitleBarIconButtonStyle m_style;
};
