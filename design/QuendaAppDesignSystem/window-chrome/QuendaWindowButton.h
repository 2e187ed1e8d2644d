#pragma once

#include <QAbstractButton>

// One of the three standard window buttons that a window drawing its own chrome shows:
// a 14-point disc in the tone of its action (close `fillError`, minimise `fillWarning`, zoom
// `fillSuccess`), `controlBorder` while the window is inactive or the button disabled, with its
// symbol under the pointer.
class QuendaWindowButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Kind { close, minimize, zoom };
    static constexpr int side = 14;

    explicit QuendaWindowButton(Kind kind, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    Kind m_kind;
};
