#pragma once

#include "PagrexRowButton.h"

namespace pagrex {

// One installed language pack in the list of recognition languages: a check mark while it is
// chosen (kept in place while invisible), the language's name, and the pack's own name in muted
// text at the end. Checkable: clicking it, Space or Enter toggles it. Assistive technology reads
// it as a checkable menu item named after the language, the pack's name as its description.
class RecognitionLanguageRow : public PagrexRowButton
{
    Q_OBJECT

public:
    RecognitionLanguageRow(const QString &code, const QString &title, QWidget *parent = nullptr);

    QString code() const { return m_code; }

    QSize sizeHint() const override;

private:
    QString m_code;
};

} // namespace pagrex
