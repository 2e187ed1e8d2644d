#include "SegmentedChoice.h"

#include <QuendaAppDesignSystem/accessibility/QuendaReadingOrder.h>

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

void SegmentedChoice::setSegments(const QString &name, const QList<QuendaSegment> &segments, const QVariant &selection)
{
    delete m_control;
    m_control = new QuendaSegmentedControl(segments, selection, false);
    m_control->setObjectName(objectName() + QStringLiteral("Control"));
    m_control->setAccessibleName(name);
    layout()->addWidget(m_control);
    // The new segments joined the Tab chain at its end.
    quendaReadingOrder(window());
    connect(m_control, &QuendaSegmentedControl::chosen, this, &SegmentedChoice::chosen);
}

void SegmentedChoice::setSelection(const QVariant &selection)
{
    // Showing the model's value is not a choice of the user's.
    const QSignalBlocker blocker(m_control);
    m_control->setSelection(selection);
}

} // namespace pagrex
