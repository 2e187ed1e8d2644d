#pragma once

#include <QuendaAppDesignSystem/tokens/QuendaColor.h>

class QuendaText;

namespace pagrex {

// A text of the window in the system font at `size` points and `weight`, painted in `color`.
// objectName is what the tests find it by.
QuendaText *styledText(const char *objectName, qreal size, qreal weight, const QuendaColor &color);

} // namespace pagrex
