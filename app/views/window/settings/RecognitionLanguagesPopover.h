#pragma once

#include "AppLanguage.h"
#include "PopoverPanel.h"

class QScrollArea;

namespace pagrex {

class PDFProcessingViewModel;
class RecognitionLanguageRow;

// The list of installed language packs that opens at the languages button of the settings
// page: one checkable row per pack, by name, the chosen ones checked, then a note on where
// other languages come from. Toggling a row changes the model's recognition languages at once
// and leaves the list open, so that several can be changed; the last chosen language cannot be
// unchecked. A click outside or Escape closes it. It opens with the focus on the first chosen
// row; the arrows move between rows, Space or Enter toggles. Assistive technology reads it as
// a menu of checkable items.
class RecognitionLanguagesPopover : public PopoverPanel
{
    Q_OBJECT

public:
    RecognitionLanguagesPopover(PDFProcessingViewModel &model, AppLanguage language, QWidget *anchor);

    // Opens below the anchor, its right edge on the anchor's, inside the anchor's window; above
    // the anchor when there is more room there, the list scrolling when it is taller than the room.
    void popUp();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void toggle(RecognitionLanguageRow *row, bool chosen);
    // Checks the rows of the languages the model reads.
    void refreshChecks();

    PDFProcessingViewModel &m_model;
    AppLanguage m_language;
    QScrollArea *m_scroll;
    QList<RecognitionLanguageRow *> m_rows;
};

} // namespace pagrex
