#pragma once

#include <QuendaAppDesignSystem/painting/QuendaForeground.h>

#include <QAbstractButton>

#include <optional>

// Which corners of an icon button are round when buttons are joined into a group.
enum class QuendaGroupPosition { alone, leading, middle, trailing };

// An icon-only button, 34 by 30 points. `pressed` is a state set by the owner (a mode that is
// on), shown pressed in; the transient mouse-down look is separate. The icon is any widget,
// centred in a 19 by 19 frame; it takes the button's foreground colour.
class QuendaIconButton : public QAbstractButton, public QuendaForegroundSource
{
    Q_OBJECT
    Q_PROPERTY(bool pressed READ isPressed WRITE setPressed)
    Q_PROPERTY(bool primary READ isPrimary WRITE setPrimary)
    Q_PROPERTY(QuendaGroupPosition position READ position WRITE setPosition)

public:
    // `label` is the accessibility label and, without a hint, the tooltip. Takes ownership of `icon`.
    QuendaIconButton(const QString &label, QWidget *icon, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    void setLabel(const QString &label);
    bool isPressed() const { return m_pressed; }
    void setPressed(bool pressed);
    bool isPrimary() const { return m_primary; }
    void setPrimary(bool primary);
    QuendaGroupPosition position() const { return m_position; }
    void setPosition(QuendaGroupPosition position);
    std::optional<QuendaColor> tint() const { return m_tint; }
    void setTint(const std::optional<QuendaColor> &tint);
    std::optional<QString> hint() const { return m_hint; }
    // Tooltip and accessibility hint.
    void setHint(const std::optional<QString> &hint);

    QWidget *icon() const { return m_icon; }

    QuendaColor foregroundColor() const override;
    QSize sizeHint() const override;

protected:
    // For buttons whose content is not a 19-point icon (the language selector's code).
    QuendaIconButton(const QString &label, QWidget *content, QSize contentFrame, QWidget *parent);
    // What accessibility reads as the button's name; the label unless a subclass says more.
    virtual QString accessibleLabel() const;
    void refreshDescriptions();

    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QString m_label;
    QWidget *m_icon;
    bool m_pressed = false;
    bool m_primary = false;
    QuendaGroupPosition m_position = QuendaGroupPosition::alone;
    std::optional<QuendaColor> m_tint;
    std::optional<QString> m_hint;
};
