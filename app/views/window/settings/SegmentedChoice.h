#pragma once

#include <QuendaAppDesignSystem/form-controls/QuendaSegmentedControl.h>

#include <QWidget>

namespace pagrex {

// Holds a segmented control whose segment labels can change: setting new segments replaces
// the control inside, keeping the selection. Emits `chosen` when the user picks a segment.
// Assistive technology reads the control as a group of radio buttons named `name`.
class SegmentedChoice : public QWidget
{
    Q_OBJECT

public:
    explicit SegmentedChoice(QWidget *parent = nullptr);

    void setSegments(const QString &name, const QList<QuendaSegment> &segments, const QVariant &selection);
    void setSelection(const QVariant &selection);

signals:
    void chosen(const QVariant &value);

private:
    QuendaSegmentedControl *m_control = nullptr;
};

} // namespace pagrex
