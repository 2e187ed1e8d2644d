/*
 * Walks a widget tree and chains its Tab-focusable widgets into the Tab order. Layout items come
 * first, depth first, then each widget's other children.
 */
#include "QuendaReadingOrder.h"

#include <QLayout>
#include <QWidget>

namespace {

void collectWidget(QWidget *widget, QList<QWidget *> &controls);

void collectLayout(QLayout *layout, QList<QWidget *> &controls, QList<QWidget *> &placed)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *widget = item->widget()) {
            // Recording a layout's widgets here keeps collectWidget from visiting them a second
            // time as plain children.
            placed << widget;
            collectWidget(widget, controls);
        } else if (QLayout *inner = item->layout())
            collectLayout(inner, controls, placed);
    }
}

void collectWidget(QWidget *widget, QList<QWidget *> &controls)
{
    // The root itself joins the chain if it takes Tab focus, and it comes before its descendants.
    if (widget->focusPolicy() & Qt::TabFocus)
        controls << widget;
    QList<QWidget *> placed;
    if (QLayout *layout = widget->layout())
        collectLayout(layout, controls, placed);
    for (QObject *child : widget->children()) {
        auto *childWidget = qobject_cast<QWidget *>(child);
        // Windows are skipped, so a popup's controls never join the parent's chain.
        if (childWidget && !childWidget->isWindow() && !placed.contains(childWidget))
            collectWidget(childWidget, controls);
    }
}

} // namespace

void quendaReadingOrder(QWidget *root)
{
    QList<QWidget *> controls;
    collectWidget(root, controls);
    // Example: controls A, B, C give A→B, then B→C. With fewer than two controls the Tab order is
    // left unchanged.
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls.at(i - 1), controls.at(i));
}
