#pragma once

#include <QuendaAppDesignSystem/pipeline-tab/QuendaPipelineBadge.h>

#include <QWidget>

// Draws a pipeline badge: a count or notice as white bold text on a capsule (`fillAccent`
// for a count asking for attention, `fillNeutral` for other counts, `fillWarning` for a
// notice), the preview mark as an eye in `stopped`, the locked mark as a lock in `muted`.
class QuendaPipelineBadgeView : public QWidget
{
    Q_OBJECT

public:
    explicit QuendaPipelineBadgeView(const QuendaPipelineBadge &badge, QWidget *parent = nullptr);

    QuendaPipelineBadge badge() const { return m_badge; }
    void setBadge(const QuendaPipelineBadge &badge);

    // The text drawn on the capsule; empty for the marks.
    QString capsuleText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QuendaPipelineBadge m_badge;
};
