#pragma once

#include <QWidget>

class QuendaField;
class QuendaSectionCard;
class QuendaSettingRow;
class QuendaSwitch;
class QuendaText;

namespace pagrex {

class AppSettings;
class PDFProcessingViewModel;
class SegmentedChoice;

// The settings page's second card: the quality preset, the colour mode, the output suffix and
// searchable text of the model, written through as they are changed (a suffix that the engine
// would refuse says why under its field and is not written); all are locked while a run is
// active.
class OutputSettingsCard : public QWidget
{
    Q_OBJECT

public:
    OutputSettingsCard(PDFProcessingViewModel &model, AppSettings &settings, QWidget *parent = nullptr);

private:
    void refreshTexts();
    void refreshValues();
    void refreshSuffix();
    // Shows why the field's text would be refused, if it would.
    void checkSuffix();

    PDFProcessingViewModel &m_model;
    AppSettings &m_settings;
    SegmentedChoice *m_quality;
    SegmentedChoice *m_colourMode;
    QuendaField *m_suffix;
    QuendaText *m_suffixProblem;
    QuendaSwitch *m_searchable;
    QuendaSettingRow *m_qualityRow;
    QuendaSettingRow *m_colourModeRow;
    QuendaSettingRow *m_suffixRow;
    QuendaSettingRow *m_searchableRow;
    QuendaSectionCard *m_card;
};

} // namespace pagrex
