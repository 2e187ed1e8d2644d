#pragma once

#include <QuendaAppDesignSystem/tokens/QuendaColor.h>

#include <QList>
#include <QVariant>
#include <QWidget>

#include <optional>

// One choice of a segmented control; identified by its value.
struct QuendaSegment
{
    QVariant value;
    QString label;
    // A symbol image name shown before the label.
    std::optional<QString> systemImage;
    // Fill while selected; nullopt means `fillSelection`.
    std::optional<QuendaColor> tint;
};

// A row of mutually exclusive choices on a 30-point track. With `fill` the segments share the
// width offered equally; without it the control is as wide as its content.
class QuendaSegmentedControl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QVariant selection READ selection WRITE setSelection NOTIFY selectionChanged)

public:
    QuendaSegmentedControl(const QList<QuendaSegment> &segments, const QVariant &selection, bool fill,
                           QWidget *parent = nullptr);

    QVariant selection() const { return m_selection; }
    // A value that no segment has leaves every segment unselected.
    void setSelection(const QVariant &selection);
    QList<QuendaSegment> segments() const { return m_segments; }
    bool fills() const { return m_fill; }

signals:
    void selectionChanged(const QVariant &selection);
    // A segment was clicked: its value is assigned again even when it is already the
    // selection, as a choice the user made.
    void chosen(const QVariant &value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QuendaSegment> m_segments;
    QVariant m_selection;
    bool m_fill;
};
