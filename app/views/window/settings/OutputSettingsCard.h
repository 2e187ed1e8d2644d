#pragma once

#include <QPointer>
#include <QWidget>

class QuendaButton;
class QuendaField;
class QuendaSectionCard;
class QuendaSettingRow;
class QuendaSwitch;
class QuendaText;

namespace pagrex {

class AppSettings;
class PDFProcessingViewModel;
class RecognitionLanguagesPopover;
class SegmentedChoice;

// The settings page's second card: the quality preset, the colour mode, the output suffix,
// searchable text and the languages it is read in, of the model, written through as they are
// changed (a suffix that the engine would refuse says why under its field and is not written);
// all are locked while a run is active. The languages, which matter only with searchable text,
// are dimmed and locked while it is off, and stay in place so that the card does not jump as
// it is switched.
class OutputSettingsCard : public QWidget
{
    Q_OBJECT

public:
    OutputSettingsCard(PDFProcessingViewModel &model, AppSettings &settings, QWidget *parent = nullptr);

private:
    void refreshTexts();
    void refreshValues();
    void refreshSuffix();
    void refreshLanguages();
    void toggleLanguagesPopover();
    // Shows why the field's text would be refused, if it would.
    void checkSuffix();

    PDFProcessingViewModel &m_model;
    AppSettings &m_settings;
    SegmentedChoice *m_quality;
    SegmentedChoice *m_colourMode;
    QuendaField *m_suffix;
    QuendaText *m_suffixProblem;
    QuendaSwitch *m_searchable;
    QuendaText *m_languagesText;
    QuendaButton *m_languages;
    QPointer<RecognitionLanguagesPopover> m_languagesPopover;
    QuendaSettingRow *m_qualityRow;
    QuendaSettingRow *m_colourModeRow;
    QuendaSettingRow *m_suffixRow;
    QuendaSettingRow *m_searchableRow;
    QuendaSettingRow *m_languagesRow;
    QuendaSectionCard *m_card;
};

} // namespace pagrex
