// The messages people see for engine and system errors.
#include "L10n.h"
#include "LocalizedError.h"
#include "ModelTestSupport.h"
#include "PDFProcessingError.h"
#include "PDFProcessingViewModel.h"
#include "QtTestRegistry.h"

#include <QTest>

#include <filesystem>
#include <stdexcept>

// These declarations let the data columns hold these types and let QFETCH read them back.
Q_DECLARE_METATYPE(pagrex::PDFProcessingError)
Q_DECLARE_METATYPE(std::exception_ptr)

namespace pagrex {

// Checks the user-visible text produced by localizedError, and how addErrorMessage combines with a
// message already waiting.
class ErrorMessageTests : public QObject
{
    Q_OBJECT

private slots:
    // A message from outside the queue never hides one that waits to be read.
    void aMessageFromOutsideFollowsTheOneWaiting()
    {
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        model.addErrorMessage(QStringLiteral("First."));
        // With nothing waiting, a message is shown exactly as given.
        QCOMPARE(model.errorMessage(), QStringLiteral("First."));
        QVERIFY(
            test::enqueueAndWait(model, {fixtures.writeFile(QStringLiteral("notes.txt"), "x")}, AppLanguage::english));
        const QString rejection = model.errorMessage().value();
        model.addErrorMessage(QStringLiteral("Later."));
        // A later message is appended after a blank line, so the rejection from enqueue stays
        // first.
        QCOMPARE(model.errorMessage(), rejection + QStringLiteral("\n\nLater."));
    }

    void engineErrorsUseTheirKeys_data()
    {
        QTest::addColumn<PDFProcessingError>("error");
        QTest::addColumn<QString>("key");
        QTest::newRow("unreadable") << PDFProcessingError(PDFProcessingError::unreadableInput)
                                    << "error_unreadable_pdf";
        QTest::newRow("encrypted") << PDFProcessingError(PDFProcessingError::encryptedInput) << "error_encrypted_pdf";
        QTest::newRow("empty") << PDFProcessingError(PDFProcessingError::emptyDocument) << "error_empty_pdf";
        QTest::newRow("too many pages") << PDFProcessingError(PDFProcessingError::tooManyPages)
                                        << "error_too_many_pages";
        QTest::newRow("unsafe suffix") << PDFProcessingError(PDFProcessingError::unsafeSuffix) << "error_unsafe_suffix";
        QTest::newRow("output is input") << PDFProcessingError(PDFProcessingError::outputMatchesInput)
                                         << "error_output_matches_input";
        QTest::newRow("output exists") << PDFProcessingError(PDFProcessingError::outputAlreadyExists)
                                       << "error_output_exists";
        QTest::newRow("cancelled") << PDFProcessingError(PDFProcessingError::cancelled) << "error_cancelled";
        QTest::newRow("cannot create") << PDFProcessingError(PDFProcessingError::cannotCreateOutput)
                                       << "error_cannot_create_output";
        // A render failure on a page maps to the generic processing text, whatever page number it
        // carries.
        QTest::newRow("cannot render") << PDFProcessingError::makeCannotRenderPage(12) << "error_processing_pdf";
    }

    void engineErrorsUseTheirKeys()
    {
        QFETCH(PDFProcessingError, error);
        QFETCH(QString, key);
        // Each key is checked in every language in allCases, not just one.
        for (AppLanguage language : AppLanguage::allCases())
            QCOMPARE(localizedError(std::make_exception_ptr(error), language), L10n::text(key, language));
    }

    void errorsOfAPageNameItInEitherLanguage_data()
    {
        QTest::addColumn<PDFProcessingError>("error");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("italian");
        QTest::newRow("renderer stopped")
            << PDFProcessingError::makeRendererStopped(7) << "The PDF stopped the renderer on page 7."
            << "Il PDF ha arrestato il motore di rendering alla pagina 7.";
        // Page 0 stands for a stop before any page, so the text names no page number.
        QTest::newRow("renderer stopped opening")
            << PDFProcessingError::makeRendererStopped(0) << "The PDF stopped the renderer before its first page."
            << "Il PDF ha arrestato il motore di rendering prima della prima pagina.";
        // What can be done about it, not only that it failed.
        QTest::newRow("page too large")
            << PDFProcessingError::makePageTooLarge(1200, 32000001)
            << "Page 1200 is too large to flatten at this quality. Try a lower quality."
            << "La pagina 1200 è troppo grande per essere appiattita con questa qualità. Prova una qualità più bassa.";
    }

    void errorsOfAPageNameItInEitherLanguage()
    {
        QFETCH(PDFProcessingError, error);
        QFETCH(QString, english);
        QFETCH(QString, italian);
        QCOMPARE(localizedError(std::make_exception_ptr(error), AppLanguage::english), english);
        QCOMPARE(localizedError(std::make_exception_ptr(error), AppLanguage::italian), italian);
    }

    void otherErrorsReadAsSentences_data()
    {
        QTest::addColumn<std::exception_ptr>("error");
        QTest::addColumn<QString>("expected");
        // The expected text is the error code's description written as a sentence, without the
        // path or "cannot get file size".
        const std::filesystem::filesystem_error missing("cannot get file size", std::filesystem::path("/x/a.pdf"),
                                                        std::make_error_code(std::errc::no_such_file_or_directory));
        QTest::newRow("file system") << std::make_exception_ptr(missing) << "No such file or directory.";
        QTest::newRow("permission") << std::make_exception_ptr(std::system_error(
                                           std::make_error_code(std::errc::permission_denied), "rename"))
                                    << "Permission denied.";
        // A failed allocation reads as a memory message, not the generic processing text.
        QTest::newRow("memory") << std::make_exception_ptr(std::bad_alloc()) << "Cannot allocate memory.";
        QTest::newRow("anything else") << std::make_exception_ptr(std::runtime_error("boom"))
                                       << L10n::text(QStringLiteral("error_processing_pdf"), AppLanguage::english);
        // A thrown value that is not an exception class still gets the generic processing text.
        QTest::newRow("not an exception class")
            << std::make_exception_ptr(42) << L10n::text(QStringLiteral("error_processing_pdf"), AppLanguage::english);
    }

    void otherErrorsReadAsSentences()
    {
        QFETCH(std::exception_ptr, error);
        QFETCH(QString, expected);
        // These cases are checked in English only.
        QCOMPARE(localizedError(error, AppLanguage::english), expected);
    }
};

PAGREX_TEST_CLASS(ErrorMessageTests)

} // namespace pagrex

#include "ErrorMessageTests.moc"
