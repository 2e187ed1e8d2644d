#pragma once

#include <QuendaAppDesignSystem/painting/QuendaForeground.h>

#include <QAbstractButton>

enum class QuendaButtonKind { normal, primary, danger, ghost };

// A text button, 30 points high, whose width follows its label. The label is any widget
// (usually a QuendaButtonLabel); it takes the button's font and foreground colour.
// The action is QAbstractButton::clicked.
class QuendaButton : public QAbstractButton, public QuendaForegroundSource
{
    Q_OBJECT
    Q_PROPERTY(QuendaButtonKind kind READ kind WRITE setKind)
    Q_PROPERTY(bool small READ isSmall WRITE setSmall)
    Q_PROPERTY(bool muted READ isMuted WRITE setMuted)

public:
    // A button labelled with `title` alone.
    explicit QuendaButton(const QString &title, QuendaButtonKind kind = QuendaButtonKind::normal,
                          QWidget *parent = nullptr);
    // A button showing `label`, which it takes ownership of.
    explicit QuendaButton(QWidget *label, QuendaButtonKind kind = QuendaButtonKind::normal, QWidget *parent = nullptr);

    QuendaButtonKind kind() const { return m_kind; }
    void setKind(QuendaButtonKind kind);
    bool isSmall() const { return m_small; }
    void setSmall(bool small);
    bool isMuted() const { return m_muted; }
    void setMuted(bool muted);

    QWidget *label() const { return m_label; }

    QuendaColor foregroundColor() const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    void applyStyle();

    QWidget *m_label;
    QuendaButtonKind m_kind;
    bool m_small = false;
    bool m_muted = false;
};
