#include "SegmentedChoice.h"

#include <QHBoxLayout>
#include <QSignalBlocker>

namespace pagrex {

SegmentedChoice::SegmentedChoice(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SegmentedChoice::setSegments(const QList<QuendaSegment> &segments, const QVariant &selection)
{
    delete m_control;
    m_control = new QuendaSegmentedControl(segments, selection, false);
    m_control->setObjectName(objectName() + QStringLiteral("Control"));
    layout()->addWidget(m_control);
    connect(m_control, &QuendaSegmentedControl::chosen, this, &SegmentedChoice::chosen);
}

void SegmentedChoice::setSelection(const QVariant &selection)
{
    // Showing the model's value is not a choice of the user's.
    const QSignalBlocker blocker(m_control);
    m_control->setSelection(selection);
}

} // namespace pagrex
