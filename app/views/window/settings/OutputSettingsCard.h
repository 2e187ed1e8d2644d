#pragma once

#include <QWidget>

class QuendaField;
class QuendaSectionCard;
class QuendaSettingRow;

namespace pagrex {

class AppSettings;
class PDFProcessingViewModel;
class SegmentedChoice;

// The settings page's second card: the quality preset, the colour mode and the output suffix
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
    SegmentedChoice *m_colourMode;
    QuendaField *m_suffix;
    QuendaSettingRow *m_qualityRow;
    QuendaSettingRow *m_colourModeRow;
    QuendaSettingRow *m_suffixRow;
    QuendaSectionCard *m_card;
};

} // namespace pagrex
