#pragma once

#include "AppLanguage.h"
#include "PopoverPanel.h"

#include <functional>

namespace pagrex {

class PDFProcessingViewModel;

// The list of quality presets that opens below the quality button: one choice row per preset,
// the current one checked, then under their title one per colour mode, the current one checked.
// Choosing a row sets the model's preset or colour mode (again, if it is already the current
// one) and closes the popover; a click anywhere outside closes it too. It opens with the focus on
// the current preset; the arrows move between choices, Enter or Space chooses and
// Escape closes. Assistive technology reads it as a menu of checkable items.
class QualityPopover : public PopoverPanel
{
    Q_OBJECT

public:
    QualityPopover(PDFProcessingViewModel &model, AppLanguage language, QWidget *anchor);

    // Opens below the anchor, centred on it and kept inside the anchor's window, away from its edges.
    void popUp();

private:
    // A choice row of the popover, named for tests; choosing it calls choose and closes.
    QWidget *addChoice(const QString &name, const QString &title, const QString &detail, bool selected,
                       const std::function<void()> &choose);
};

} // namespace pagrex
