/*
 * Binds one card of five rows to the model's output settings: quality preset, colour mode, output
 * suffix, searchable text and recognition languages. Each control writes to the model only when
 * its value is recognised, valid or different. Model changes come back through refreshValues,
 * refreshSuffix and refreshLanguages. Language changes come back through refreshTexts, which
 * rebuilds the segment lists and then calls refreshValues and checkSuffix. Busy state locks the
 * rows, and the languages row is also locked while searchable text is off; whenever that row
 * locks, the languages popover (held in a QPointer) is closed.
 */
#include "OutputSettingsCard.h"

#include "AppSettings.h"
#include "L10n.h"
#include "PDFProcessingViewModel.h"
#include "PhosphorIcon.h"
#include "QualityTexts.h"
#include "RecognitionLanguageNames.h"
#include "RecognitionLanguagesPopover.h"
#include "SegmentedChoice.h"
#include "SuffixProblem.h"

#include <QuendaAppDesignSystem/accessibility/QuendaAccessibility.h>
#include <QuendaAppDesignSystem/buttons/QuendaButton.h>
#include <QuendaAppDesignSystem/containers/QuendaSectionCard.h>
#include <QuendaAppDesignSystem/containers/QuendaSettingRow.h>
#include <QuendaAppDesignSystem/containers/QuendaSettingRows.h>
#include <QuendaAppDesignSystem/form-controls/QuendaField.h>
#include <QuendaAppDesignSystem/form-controls/QuendaSwitch.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace pagrex {

namespace {

// Width of the suffix field in pixels. It is also the problem text's fixed width, so a wrapped
// message is never wider than the field.
constexpr int suffixFieldWidth = 150;
// How many languages the button names before it only counts the others ("+2").
constexpr int namedLanguageCount = 2;

} // namespace

OutputSettingsCard::OutputSettingsCard(PDFProcessingViewModel &model, AppSettings &settings, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_settings(settings)
    , m_quality(new SegmentedChoice)
    , m_colourMode(new SegmentedChoice)
    , m_suffix(new QuendaField(QString(), suffixFieldWidth))
    , m_suffixProblem(new QuendaText)
    , m_searchable(new QuendaSwitch(QString()))
    , m_languagesText(new QuendaText)
{
    setObjectName(QStringLiteral("outputSettingsCard"));
    m_quality->setObjectName(QStringLiteral("qualityChoice"));
    m_colourMode->setObjectName(QStringLiteral("colourModeChoice"));
    m_suffix->setObjectName(QStringLiteral("suffixField"));
    m_qualityRow = new QuendaSettingRow(QString(), QString(), m_quality);
    // Why a suffix would be refused shows under the field as it is typed.
    m_suffixProblem->setObjectName(QStringLiteral("suffixProblem"));
    // The problem text is 11-point regular type in the theme's error colour, and it wraps within
    // the field's width.
    m_suffixProblem->setFont(QuendaFont::system(11, 400));
    m_suffixProblem->setColor(QuendaTheme::error());
    m_suffixProblem->setWrapping(true);
    m_suffixProblem->setFixedWidth(suffixFieldWidth);
    // Starts hidden; checkSuffix shows it, and the textChanged handler reads isHidden to decide
    // whether to write.
    m_suffixProblem->hide();
    // The field and its problem text are stacked 4px apart in one column, and that column is the
    // suffix row's control.
    auto *suffixControl = new QWidget;
    auto *suffixColumn = new QVBoxLayout(suffixControl);
    suffixColumn->setContentsMargins(0, 0, 0, 0);
    suffixColumn->setSpacing(4);
    suffixColumn->addWidget(m_suffix);
    suffixColumn->addWidget(m_suffixProblem);
    m_colourModeRow = new QuendaSettingRow(QString(), QString(), m_colourMode);
    m_colourModeRow->setObjectName(QStringLiteral("colourModeRow"));
    m_suffixRow = new QuendaSettingRow(QString(), QString(), suffixControl);
    m_suffixRow->setObjectName(QStringLiteral("suffixRow"));
    m_searchable->setObjectName(QStringLiteral("searchableTextSwitch"));
    m_searchableRow = new QuendaSettingRow(QString(), QString(), m_searchable);
    m_languagesText->setObjectName(QStringLiteral("recognitionLanguagesText"));
    // The button label is the shortened language list followed by a caret; only m_languagesText
    // changes afterwards.
    auto *languagesLabel = new QWidget;
    auto *languagesLayout = new QHBoxLayout(languagesLabel);
    languagesLayout->setContentsMargins(0, 0, 0, 0);
    languagesLayout->setSpacing(6);
    languagesLayout->addWidget(m_languagesText, 0, Qt::AlignVCenter);
    languagesLayout->addWidget(new PhosphorIcon(PhosphorGlyph::caretDown, 12), 0, Qt::AlignVCenter);
    m_languages = new QuendaButton(languagesLabel);
    m_languages->setSmall(true);
    m_languages->setObjectName(QStringLiteral("recognitionLanguagesButton"));
    // Opens the popover, which assistive technology then finds inside it.
    QuendaAccessibility::setRole(m_languages, QAccessible::ButtonMenu);
    m_languagesRow = new QuendaSettingRow(QString(), QString(), m_languages);
    m_languagesRow->setObjectName(QStringLiteral("recognitionLanguagesRow"));

    m_card = new QuendaSectionCard(
        QString(), std::nullopt,
        new QuendaSettingRows({m_qualityRow, m_colourModeRow, m_suffixRow, m_searchableRow, m_languagesRow}));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);

    connect(m_quality, &SegmentedChoice::chosen, this, [this](const QVariant &value) {
        // Raw values are converted to std::string for fromRawValue; an unrecognised one is
        // ignored.
        if (const auto preset = QualityPreset::fromRawValue(value.toString().toStdString()))
            m_model.setQuality(*preset);
    });
    connect(m_colourMode, &SegmentedChoice::chosen, this, [this](const QVariant &value) {
        if (const auto mode = colourModeFromRawValue(value.toString().toStdString()))
            m_model.setColourMode(*mode);
    });
    // A suffix the engine would refuse is not stored: every later flattening would fail on it.
    connect(m_suffix, &QuendaField::textChanged, this, [this](const QString &text) {
        // checkSuffix must run first so that isHidden reflects the text just typed. The suffix is
        // written only when it has no problem and differs from the model's.
        checkSuffix();
        if (m_suffixProblem->isHidden() && text != m_model.outputSuffix())
            m_model.setOutputSuffix(text);
    });
    connect(m_searchable, &QAbstractButton::toggled, this, [this](bool on) {
        // Skips writing a value the model already holds.
        if (on != m_model.searchableText())
            m_model.setSearchableText(on);
    });
    connect(m_languages, &QAbstractButton::clicked, this, &OutputSettingsCard::toggleLanguagesPopover);
    connect(&model, &PDFProcessingViewModel::outputSuffixChanged, this, &OutputSettingsCard::refreshSuffix);
    connect(&model, &PDFProcessingViewModel::recognitionLanguagesChanged, this, &OutputSettingsCard::refreshLanguages);
    // Each of these six signals can change a shown value or the busy lock, so all share
    // refreshValues.
    for (auto signal : {&PDFProcessingViewModel::qualityChanged, &PDFProcessingViewModel::colourModeChanged,
                        &PDFProcessingViewModel::searchableTextChanged, &PDFProcessingViewModel::isEstimatingChanged,
                        &PDFProcessingViewModel::isProcessingChanged, &PDFProcessingViewModel::isInspectingChanged})
        connect(&model, signal, this, &OutputSettingsCard::refreshValues);
    connect(&settings, &AppSettings::languageChanged, this, &OutputSettingsCard::refreshTexts);
    // refreshSuffix runs first so the field holds the model's suffix before refreshTexts ends in
    // checkSuffix. refreshTexts also reaches refreshValues and refreshLanguages, so those need no
    // separate call here.
    refreshSuffix();
    refreshTexts();
}

void OutputSettingsCard::refreshTexts()
{
    const AppLanguage language = m_settings.language();
    const auto text = [language](const char *key) { return L10n::text(QString::fromLatin1(key), language); };
    m_card->setTitle(text("settings_output"));
    m_qualityRow->setLabel(text("quality_title"));
    m_suffixRow->setLabel(text("suffix"));
    m_suffixRow->setValue(text("suffix_detail"));
    m_suffix->setLabel(text("suffix"));
    m_suffix->setAccessibleName(text("suffix"));
    m_searchableRow->setLabel(text("searchable_text"));
    m_searchableRow->setValue(text("searchable_text_detail"));
    m_searchable->setAccessibleName(text("searchable_text"));
    m_languagesRow->setLabel(text("recognition_languages"));
    m_languagesRow->setValue(text("recognition_languages_detail"));
    m_languages->setToolTip(text("recognition_languages_title"));
    QList<QuendaSegment> segments;
    for (const QualityPreset preset : QualityPreset::allCases())
        segments.append(
            {QualityTexts::rawValue(preset), QualityTexts::title(preset, language), std::nullopt, std::nullopt});
    // One segment is built per preset in allCases order, with the model's current preset selected.
    m_quality->setSegments(text("quality_title"), segments, QualityTexts::rawValue(m_model.quality()));
    m_colourModeRow->setLabel(text("colour_mode_title"));
    QList<QuendaSegment> modes;
    for (const ColourMode mode : allColourModes())
        modes.append({QualityTexts::rawValue(mode), QualityTexts::title(mode, language), std::nullopt, std::nullopt});
    m_colourMode->setSegments(text("colour_mode_title"), modes, QualityTexts::rawValue(m_model.colourMode()));
    refreshValues();
    checkSuffix();
}

void OutputSettingsCard::refreshValues()
{
    const bool busy = m_model.isBusy();
    m_quality->setSelection(QualityTexts::rawValue(m_model.quality()));
    m_quality->setEnabled(!busy);
    m_qualityRow->setValue(QualityTexts::detail(m_model.quality(), m_settings.language()));
    m_colourMode->setSelection(QualityTexts::rawValue(m_model.colourMode()));
    m_colourMode->setEnabled(!busy);
    m_colourModeRow->setValue(QualityTexts::detail(m_model.colourMode(), m_settings.language()));
    // The whole suffix row, field included, is locked during a run.
    m_suffixRow->setEnabled(!busy);
    {
        // The blocker is scoped to this block, so only setChecked is silenced and no toggled
        // reaches the model.
        const QSignalBlocker blocker(m_searchable);
        m_searchable->setChecked(m_model.searchableText());
    }
    m_searchableRow->setEnabled(!busy);
    // The languages row is open only when idle with searchable text on. For example, busy=false
    // and searchable=true enables it; either busy or searchable text off disables it and closes
    // any open popover.
    const bool languagesOpen = !busy && m_model.searchableText();
    m_languagesRow->setEnabled(languagesOpen);
    if (!languagesOpen && m_languagesPopover)
        m_languagesPopover->close();
    // Runs on every value refresh, so the language names follow quality, mode and busy changes
    // too.
    refreshLanguages();
}

void OutputSettingsCard::refreshLanguages()
{
    const AppLanguage language = m_settings.language();
    QStringList names;
    for (const QString &code : m_model.recognitionLanguages(language))
        names << RecognitionLanguageNames::title(code, language);
    const QString separator = QStringLiteral(", ");
    // Shows at most the first two names and counts the rest. For example, names [A, B, C, D] show
    // "A, B +2"; two or fewer are simply joined; none leaves the text empty.
    QString shown = names.mid(0, namedLanguageCount).join(separator);
    if (names.size() > namedLanguageCount)
        shown += QStringLiteral(" +") + QString::number(names.size() - namedLanguageCount);
    m_languagesText->setText(shown);
    // The accessible name lists every language, not the shortened text.
    m_languages->setAccessibleName(
        L10n::format(QStringLiteral("recognition_languages_named"), language, {names.join(separator)}));
    m_languages->updateGeometry();
}

void OutputSettingsCard::toggleLanguagesPopover()
{
    // A click while the popover exists closes it instead of opening another.
    if (m_languagesPopover) {
        m_languagesPopover->close();
        return;
    }
    m_languagesPopover = new RecognitionLanguagesPopover(m_model, m_settings.language(), m_languages);
    m_languagesPopover->popUp();
}

void OutputSettingsCard::refreshSuffix()
{
    // When the model's suffix already matches the field, as after the field's own write, the field
    // is left untouched.
    if (m_suffix->text() != m_model.outputSuffix())
        m_suffix->setText(m_model.outputSuffix());
}

void OutputSettingsCard::checkSuffix()
{
    // No value means the suffix is acceptable. The empty string is then set on both the problem
    // text and the accessible description, and the text is hidden.
    const std::optional<QString> problem = suffixProblem(m_suffix->text(), m_settings.language());
    m_suffixProblem->setText(problem.value_or(QString()));
    m_suffixProblem->setVisible(problem.has_value());
    // Read with the field, as screen readers read a field's description.
    m_suffix->setAccessibleDescription(problem.value_or(QString()));
}

} // namespace pagrex
