#pragma once

#include <QAbstractButton>

// A pipeline tab's close button: an "xmark" in `muted`, turning `text` on a `hover` fill
// under the pointer. Drawn only while its tab is selected or hovered; it stays in place and
// clickable while transparent.
class QuendaPipelineCloseButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit QuendaPipelineCloseButton(const QString &tabTitle, QWidget *parent = nullptr);

    void setTabTitle(const QString &tabTitle);
    bool isShown() const { return m_shown; }
    void setShown(bool shown);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_shown = false;
};
