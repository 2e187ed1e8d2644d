/*
 * Checks the English and Italian string tables against a fixed list of keys the program looks up.
 * requiredKeys gives each key the placeholders its text must carry, as position-to-conversion maps
 * in the same form TextFormat::placeholders returns. translationSource reads the matching .ts
 * source with QXmlStreamReader. The tests compare the sources with that list and with each other,
 * and compare the compiled text L10n returns with the source. They then use StringTables on sample
 * tables to show when a lookup falls back to English and when it falls back to the key itself.
 */
#include "L10n.h"

#include "QtTestRegistry.h"
#include "StringTables.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace pagrex {

namespace {

// Every key the interface and the model look up, with the values formatted into it.
const std::map<QString, std::map<int, char>> &requiredKeys()
{
    // Built once, on first call, by a lambda invoked at once; a static local is initialised only
    // once, even with concurrent callers.
    static const std::map<QString, std::map<int, char>> keys = [] {
        std::map<QString, std::map<int, char>> table;
        // Keys listed here take no values and map to an empty placeholder map, so a text for them
        // containing %d or %s fails the placeholder check. Every key here must be in both sources,
        // and any source key missing here fails as unused.
        const char *plain[] = {
            // messages of the model
            "add_pdfs",
            "error_busy",
            "error_not_pdf",
            "error_folder_without_pdfs",
            "error_unreadable_pdf",
            "error_encrypted_pdf",
            "error_empty_pdf",
            "error_too_many_pages",
            "error_unsafe_suffix",
            "error_output_matches_input",
            "error_output_exists",
            "error_cancelled",
            "error_processing_pdf",
            "error_cannot_create_output",
            "error_renderer_stopped_opening",
            "error_files_more_one",
            "error_estimate_failed",
            "error_flatten_failed",
            // menu commands
            "settings_title",
            "send_feedback",
            "menu_add_pdfs",
            "menu_file",
            "menu_edit",
            "menu_help",
            "quit",
            "show_window",
            // queue window toolbars, popover and alert
            "queue_title",
            "appearance_cycle_help",
            "language_title",
            "language_english",
            "language_italian",
            "keep_on_top",
            "keep_on_top_help",
            "clear_list",
            "quality_title",
            "quality_high",
            "quality_balanced",
            "quality_compact",
            "quality_detail_high",
            "quality_detail_balanced",
            "quality_detail_compact",
            "colour_mode_title",
            "colour_mode_colour",
            "colour_mode_grey",
            "colour_mode_bw",
            "colour_mode_detail_colour",
            "colour_mode_detail_grey",
            "colour_mode_detail_bw",
            "error_title",
            "ok",
            // queue list and rows
            "file_column",
            "output_column",
            "estimated_output",
            "drop_title",
            "drop_description",
            "empty_title",
            "drop_release",
            "page",
            "pages",
            "status_saved",
            "status_failed",
            "status_ready",
            "status_estimating",
            "status_processing",
            "page_progress",
            "show_in_finder",
            "remove_file",
            "queue_list",
            // footer
            "footer_cancelling",
            "footer_estimating",
            "footer_processing",
            "footer_empty",
            "input_total",
            "cancel",
            "cancelling",
            "estimate_size",
            "flatten_one",
            // settings page
            "back_to_queue",
            "settings_subtitle",
            "settings_general",
            "appearance_title",
            "appearance_system",
            "appearance_light",
            "appearance_dark",
            "keep_on_top_detail",
            "settings_output",
            "suffix",
            "suffix_detail",
            "searchable_text",
            "searchable_text_detail",
            "recognition_languages",
            "recognition_languages_detail",
            "recognition_languages_title",
            "recognition_languages_more",
            "recognition_variant_sim",
            "recognition_variant_tra",
            "recognition_variant_vert",
            "recognition_variant_latn",
            "recognition_variant_cyrl",
            "recognition_variant_latf",
            "recognition_variant_old",
            "settings_about",
            "version_title",
            "feedback_footer",
        };
        for (const char *key : plain)
            table[QString::fromLatin1(key)] = {};
        // Each entry maps a one-based position to its conversion, d for an integer and s for text.
        // page_progress_value takes two integers, which a translation may reorder as %2$d and %1$d
        // and still match.
        table[QStringLiteral("error_files_rejected")] = {{1, 's'}};
        table[QStringLiteral("error_renderer_stopped")] = {{1, 'd'}};
        table[QStringLiteral("error_page_too_large")] = {{1, 'd'}};
        table[QStringLiteral("error_settings_not_saved")] = {{1, 's'}};
        table[QStringLiteral("error_cannot_open_folder")] = {{1, 's'}};
        table[QStringLiteral("error_cannot_open_link")] = {{1, 's'}};
        table[QStringLiteral("page_progress_value")] = {{1, 'd'}, {2, 'd'}};
        table[QStringLiteral("remove_named_file")] = {{1, 's'}};
        table[QStringLiteral("show_named_in_folder")] = {{1, 's'}};
        table[QStringLiteral("recognition_languages_named")] = {{1, 's'}};
        // These keys share one integer placeholder at position 1.
        for (const char *key : {"footer_complete_one", "footer_complete", "footer_ready_one", "footer_ready",
                                "footer_adding_one", "footer_adding", "flatten_many", "error_files_more"})
            table[QString::fromLatin1(key)] = {{1, 'd'}};
        return table;
    }();
    return keys;
}

// The message ids of a translation source, with their translations.
std::map<QString, QString> translationSource(AppLanguage language)
{
    // The file name uses the language's raw value, for example pagrex_it.ts. A missing file gives
    // an empty map, which the checks then report as missing keys or an empty source.
    QFile file(QStringLiteral(TRANSLATION_SOURCES_DIR "/pagrex_%1.ts").arg(language.rawValue()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::map<QString, QString> messages;
    QXmlStreamReader reader(&file);
    // Holds the id attribute of the latest message element, so each translation is filed under the
    // message that encloses it.
    QString id;
    // readNextStartElement returns false on reaching an end element, and the loop then steps past
    // it with readNext until the document ends. readElementText consumes the translation's own end
    // tag.
    while (reader.readNextStartElement() || !reader.atEnd()) {
        if (reader.isStartElement() && reader.name() == QLatin1String("message"))
            id = reader.attributes().value(QLatin1String("id")).toString();
        else if (reader.isStartElement() && reader.name() == QLatin1String("translation"))
            messages[id] = reader.readElementText();
        else if (!reader.isStartElement())
            reader.readNext();
    }
    return messages;
}

} // namespace

class L10nTests : public QObject
{
    Q_OBJECT

private slots:
    // For each language and required key, the source must hold non-blank text, L10n::text must
    // return exactly that text, and its placeholders must equal the listed ones. Failure messages
    // name the language and key, such as it: cancel.
    void everyKeyHasATextInBothLanguages()
    {
        for (AppLanguage language : AppLanguage::allCases()) {
            const auto source = translationSource(language);
            for (const auto &[key, placeholders] : requiredKeys()) {
                const QString where = language.rawValue() + ": " + key;
                // QVERIFY2 returns on failure, so the at calls below are reached only when the key
                // is present.
                QVERIFY2(source.count(key) && !source.at(key).trimmed().isEmpty(), qPrintable(where));
                // The compiled table in the program's resources holds the same text.
                QVERIFY2(L10n::text(key, language) == source.at(key), qPrintable(where));
                QVERIFY2(TextFormat::placeholders(source.at(key)) == placeholders, qPrintable(where));
            }
        }
    }

    // Equal sizes, plus every English key found in Italian, mean both sources hold the same key
    // set; the last check flags any key that requiredKeys no longer lists.
    void tablesHoldTheSameKeysWithTheSamePlaceholders()
    {
        const auto english = translationSource(AppLanguage::english);
        const auto italian = translationSource(AppLanguage::italian);
        QVERIFY(!english.empty());
        QCOMPARE(english.size(), italian.size());
        for (const auto &[key, text] : english) {
            QVERIFY2(italian.count(key), qPrintable(key));
            QVERIFY2(TextFormat::placeholders(text) == TextFormat::placeholders(italian.at(key)), qPrintable(key));
            QVERIFY2(requiredKeys().count(key), qPrintable("unused key " + key));
        }
    }

    // Pins a few real texts, including a std::int64_t count formatted into the Italian
    // flatten_many.
    void languagesDiffer()
    {
        QCOMPARE(L10n::text(QStringLiteral("cancel"), AppLanguage::english), QStringLiteral("Cancel"));
        QCOMPARE(L10n::text(QStringLiteral("cancel"), AppLanguage::italian), QStringLiteral("Annulla"));
        QCOMPARE(L10n::format(QStringLiteral("flatten_many"), AppLanguage::italian, {std::int64_t(4)}),
                 QStringLiteral("Appiattisci 4 file"));
    }

    // An unknown key comes back as itself in both languages. The sample Italian table lacks
    // only_english, and that lookup also returns the key, not the English text, because English is
    // used only when the Italian table is absent, as the next test shows.
    void missingKeysShowThemselves()
    {
        QCOMPARE(L10n::text(QStringLiteral("quality_ultra"), AppLanguage::italian), QStringLiteral("quality_ultra"));
        QCOMPARE(L10n::text(QStringLiteral("quality_ultra"), AppLanguage::english), QStringLiteral("quality_ultra"));

        const StringTables tables(QStringLiteral(TEST_TABLES_DIR));
        QCOMPARE(tables.text(QStringLiteral("shared"), AppLanguage::italian), QStringLiteral("Condiviso"));
        QCOMPARE(tables.text(QStringLiteral("only_english"), AppLanguage::english), QStringLiteral("Only English"));
        QCOMPARE(tables.text(QStringLiteral("only_english"), AppLanguage::italian), QStringLiteral("only_english"));
    }

    // Only the English compiled table is copied into an empty folder, so Italian lookups use
    // English, and a key absent there too comes back as itself.
    void missingItalianTableFallsBackToEnglish()
    {
        QTemporaryDir folder;
        QVERIFY(QFile::copy(QStringLiteral(TEST_TABLES_DIR "/pagrex_en.qm"),
                            folder.filePath(QStringLiteral("pagrex_en.qm"))));
        const StringTables tables(folder.path());
        QCOMPARE(tables.text(QStringLiteral("shared"), AppLanguage::italian), QStringLiteral("Shared"));
        QCOMPARE(tables.text(QStringLiteral("only_english"), AppLanguage::italian), QStringLiteral("Only English"));
        QCOMPARE(tables.text(QStringLiteral("absent"), AppLanguage::italian), QStringLiteral("absent"));
    }

    // With an empty folder neither table loads, so even English lookups return the key.
    void noTablesAtAllShowKeys()
    {
        QTemporaryDir folder;
        const StringTables tables(folder.path());
        QCOMPARE(tables.text(QStringLiteral("shared"), AppLanguage::english), QStringLiteral("shared"));
    }
};

PAGREX_TEST_CLASS(L10nTests)

} // namespace pagrex

#include "L10nTests.moc"
