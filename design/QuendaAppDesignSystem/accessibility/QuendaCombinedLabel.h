#pragma once

#include <QString>

class QWidget;

// What an element that combines its children reads as: the texts shown inside `widget`, in
// layout order, each taken from an accessible name where one is set, else from visible text.
QString quendaCombinedLabel(const QWidget *widget);
