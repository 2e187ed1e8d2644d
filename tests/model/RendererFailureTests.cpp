// Files that stop the renderer process, in a run of the model: each fails alone with its own
// message, the other files of the run are flattened, and nothing is left behind.
#include "HostilePDF.h"
#include "L10n.h"
#include "ModelTestSupport.h"
#include "QtTestRegistry.h"

#include <QTest>

namespace pagrex {

namespace {

constexpr int runTimeout = 120000;

// Names the renderer's test switch for the runs started while it lives.
class RendererTestSwitch
{
public:
    explicit RendererTestSwitch(const QByteArray &value) { qputenv("PAGREX_RENDER_TEST", value); }
    ~RendererTestSwitch() { qunsetenv("PAGREX_RENDER_TEST"); }
};

} // namespace

class RendererFailureTests : public QObject
{
    Q_OBJECT

private slots:
    void aCrashingRendererFailsOnlyItsFile()
    {
        test::Fixtures fixtures;
        PDFProcessingViewModel model(fixtures.defaults());
        QVERIFY(test::enqueueAndWait(model,
                                     {fixtures.writePDF(QStringLiteral("one.pdf"), 1),
                                      fixtures.writePDF(QStringLiteral("crash.pdf"), 3),
                                      fixtures.writePDF(QStringLiteral("two.pdf"), 2)},
                                     AppLanguage::english));
        {
            // Only a document with a third page reaches the crash.
            const RendererTestSwitch crash("crash-on-page:3");
            model.flattenAll(AppLanguage::italian);
            QTRY_VERIFY_WITH_TIMEOUT(!model.isBusy(), runTimeout);
        }
        QCOMPARE(model.jobs().size(), 3);
        QCOMPARE(model.savedJobCount(), 2);
        const FlattenJob &crashed = test::jobNamed(model, QStringLiteral("crash.pdf"));
        QCOMPARE(crashed.state.stateCase(), FlattenJobState::Case::failed);
        QCOMPARE(crashed.state.message(), QStringLiteral("Il PDF ha arrestato il motore di rendering alla pagina 3."));
        QCOMPARE(model.errorMessage(),
                 std::optional<QString>(L10n::text(QStringLiteral("error_flatten_failed"), AppLanguage::italian)));
        QCOMPARE(fixtures.fileNames(),
                 (QStringList{"crash.pdf", "one-flattened.pdf", "one.pdf", "two-flattened.pdf", "two.pdf"}));

        // The next run starts a fresh renderer and flattens the file.
        model.flattenAll(AppLanguage::english);
        QTRY_VERIFY_WITH_TIMEOUT(!model.isBusy(), runTimeout);
        QCOMPARE(model.savedJobCount(), 3);
    }

    void nestedFormsBeyondWhatMuPDFDrawsFailOnlyTheirFile()
    {
        // 100,000 nested forms: enough to overflow MuPDF's recursion on any ordinary stack.
        test::Fixtures fixtures;
        fixture::writeNestedForms(fixtures.path(QStringLiteral("nested.pdf")).toStdString(), 100'000,
                                  "0 0 1 rg 0 0 9 9 re f");
        PDFProcessingViewModel model(fixtures.defaults());
        QVERIFY(test::enqueueAndWait(model,
                                     {fixtures.writePDF(QStringLiteral("before.pdf"), 1),
                                      fixtures.url(QStringLiteral("nested.pdf")),
                                      fixtures.writePDF(QStringLiteral("after.pdf"), 1)},
                                     AppLanguage::english));
        QCOMPARE(model.jobs().size(), 3);
        model.flattenAll(AppLanguage::english);
        QTRY_VERIFY_WITH_TIMEOUT(!model.isBusy(), runTimeout);
        QCOMPARE(model.jobs().size(), 3);
        QCOMPARE(model.savedJobCount(), 2);
        QCOMPARE(test::jobNamed(model, QStringLiteral("nested.pdf")).state.stateCase(), FlattenJobState::Case::failed);
        QCOMPARE(fixtures.fileNames(),
                 (QStringList{"after-flattened.pdf", "after.pdf", "before-flattened.pdf", "before.pdf", "nested.pdf"}));
    }
};

PAGREX_TEST_CLASS(RendererFailureTests)

} // namespace pagrex

#include "RendererFailureTests.moc"
