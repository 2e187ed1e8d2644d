#pragma once

#include <QWidget>

class QuendaField;
class QuendaSectionCard;
class QuendaSettingRow;
class QuendaSwitch;

namespace pagrex {

class AppSettings;
class PDFProcessingViewModel;
class SegmentedChoice;

// The settings page's second card: the quality preset, the output suffix and searchable text
// of the model, written through as they are changed; all are locked while a run is active.
class OutputSettingsCard : public QWidget
{
    Q_OBJECT

public:
    OutputSettingsCard(PDFProcessingViewModel &model, AppSettings &settings, QWidget *parent = nullptr);

private:
    void refreshTexts();
    void refreshValues();

    PDFProcessingViewModel &m_model;
    AppSettings &m_settings;
    SegmentedChoice *m_quality;
    QuendaField *m_suffix;
    QuendaSwitch *m_searchable;
    QuendaSettingRow *m_qualityRow;
    QuendaSettingRow *m_suffixRow;
    QuendaSettingRow *m_searchableRow;
    QuendaSectionCard *m_card;
};

} // namespace pagrex
