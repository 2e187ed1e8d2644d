// The run's page progress on the launcher icon, as a dock on the test's private session bus
// receives it.
#include "FixtureFiles.h"
#include "LauncherProgress.h"
#include "PDFProcessingViewModel.h"
#include "QtTestRegistry.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace pagrex {

namespace {
// Upper bound, in milliseconds, for both the inspection of the fixture PDFs and the whole run to
// finish; each of the waits below uses it.
constexpr int runTimeout = 60000;

// One received Update signal, holding only the parts the test checks; receivedMs is measured from
// the listener's construction and feeds the rate check at the end.
struct Update
{
    // The launcher entry the signal names; every update must carry the application's desktop entry
    // URI.
    QString uri;
    // Fraction of the run reported, or -1.0 when the signal's properties had no "progress" key.
    double progress;
    bool visible;
    qint64 receivedMs;
};
} // namespace

// A dock: listens, on a bus connection of its own, to the launcher entry signal of our path.
class DockListener : public QObject
{
    Q_OBJECT

public:
    // The clock starts before subscribing, so the first receivedMs values are small and only
    // differences between them matter.
    DockListener()
    {
        m_clock.start();
        // An empty service name matches the Update signal from any sender on
        // LauncherProgress::objectPath; a false result is kept so the test can fail early instead
        // of waiting for updates that never come.
        m_connected =
            bus().connect(QString(), LauncherProgress::objectPath, QStringLiteral("com.canonical.Unity.LauncherEntry"),
                          QStringLiteral("Update"), this, SLOT(update(QString, QVariantMap)));
    }
    // The named bus connection outlives this listener, so the match is removed here; otherwise a
    // listener of a later test would share a subscription whose receiver is gone.
    ~DockListener() override
    {
        bus().disconnect(QString(), LauncherProgress::objectPath, QStringLiteral("com.canonical.Unity.LauncherEntry"),
                         QStringLiteral("Update"), this, SLOT(update(QString, QVariantMap)));
    }
    bool isConnected() const { return m_connected; }

    QList<Update> updates;

private slots:
    // A missing "progress-visible" key counts as hidden, so a malformed signal would end the
    // visible run early and fail the checks.
    void update(const QString &uri, const QVariantMap &properties)
    {
        updates << Update{uri, properties.value(QStringLiteral("progress"), -1.0).toDouble(),
                          properties.value(QStringLiteral("progress-visible")).toBool(), m_clock.elapsed()};
    }

private:
    // Qt returns the already open connection when one with this name exists, so each listener
    // reuses one connection of its own instead of the default session connection.
    static QDBusConnection bus()
    {
        return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("pagrex-test-dock"));
    }

    QElapsedTimer m_clock;
    bool m_connected = false;
};

class LauncherProgressTests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Without a session bus no signal can be sent or received, so the whole class is skipped
        // rather than failed.
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus (run under dbus-run-session)");
    }

    // An estimate run and a flatten run, the latter once more cancelled after its first page, so
    // both the full and the cut-short endings are checked.
    void progressRisesAndIsClearedAtTheEnd_data()
    {
        QTest::addColumn<bool>("flatten");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("estimate") << false << false;
        QTest::newRow("flatten") << true << false;
        QTest::newRow("cancelled flatten") << true << true;
    }

    void progressRisesAndIsClearedAtTheEnd()
    {
        QFETCH(bool, flatten);
        QFETCH(bool, cancel);
        QTemporaryDir folder;
        QSettings defaults(folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
        PDFProcessingViewModel model(defaults);
        QList<QUrl> urls;
        // 100 pages in all, far more than the few updates the interval allows, so a run that sent
        // one update per page would break the rate bound below.
        for (const auto &[name, pages] : {std::pair("a.pdf", 60), std::pair("b.pdf", 40)}) {
            const QString path = folder.filePath(QString::fromLatin1(name));
            test::writeFixturePDF(path, pages, 300, 300);
            urls << QUrl::fromLocalFile(path);
        }
        model.enqueue(urls, AppLanguage::english);
        // The launcher and the dock are made only after inspection ends, so the updates recorded
        // belong to the run alone.
        QTRY_VERIFY_WITH_TIMEOUT(!model.isInspecting(), runTimeout);
        LauncherProgress launcher(model);
        DockListener dock;
        QVERIFY(dock.isConnected());
        if (cancel) {
            // Cancelling once a page is done ends the run while its progress is still below 1.0.
            connect(&model, &PDFProcessingViewModel::runProgressChanged, this, [&model] {
                if (model.runCompletedPageCount() >= 1)
                    model.cancelCurrentWork();
            });
        }

        if (flatten)
            model.flattenAll(AppLanguage::english);
        else
            model.estimateAll(AppLanguage::english);
        QTRY_VERIFY_WITH_TIMEOUT(!model.isBusy(), runTimeout);
        // The run may end before the final hiding update arrives; the wait of two intervals
        // afterwards lets any late update land, which would then break the "only the last one
        // hides" check.
        QTRY_VERIFY(!dock.updates.isEmpty() && !dock.updates.last().visible);
        QTest::qWait(2 * LauncherProgress::updateIntervalMs);

        const QList<Update> &updates = dock.updates;
        QVERIFY(updates.size() >= 2);
        for (const Update &update : updates)
            QCOMPARE(update.uri, QStringLiteral("application://io.github.pagrex.Pagrex.desktop"));
        // The first update is sent at once with 0.0 and a visible bar.
        QCOMPARE(updates.first().progress, 0.0);
        QVERIFY(updates.first().visible);
        for (qsizetype i = 1; i < updates.size(); ++i) {
            QVERIFY2(updates[i].progress >= updates[i - 1].progress, qPrintable(QString::number(i)));
            QVERIFY(updates[i].progress <= 1.0);
            // Only the last one hides the bar.
            QCOMPARE(updates[i].visible, i + 1 < updates.size());
        }
        if (cancel)
            QVERIFY(updates.last().progress < 1.0);
        else
            QCOMPARE(updates.last().progress, 1.0);

        // At most one update in each interval, where every page would make one: the first and
        // the last are sent at once, and delivery may bunch a few together.
        const qint64 span = updates.last().receivedMs - updates.first().receivedMs;
        // Worked case: a span of ten intervals allows at most 14 updates, while one update per
        // page would give about 100.
        QVERIFY2(updates.size() <= 4 + span / LauncherProgress::updateIntervalMs,
                 qPrintable(QStringLiteral("%1 updates in %2 ms").arg(updates.size()).arg(span)));
    }

    // Inspection, a quality change and clearing the queue are no runs, so none of them may reach
    // the dock.
    void nothingIsSentWhileIdle()
    {
        QTemporaryDir folder;
        QSettings defaults(folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
        PDFProcessingViewModel model(defaults);
        const QString path = folder.filePath(QStringLiteral("a.pdf"));
        test::writeFixturePDF(path, 2);
        LauncherProgress launcher(model);
        DockListener dock;
        // Adding files is no run: the inspection shows no progress either.
        model.enqueue({QUrl::fromLocalFile(path)}, AppLanguage::english);
        QTRY_VERIFY_WITH_TIMEOUT(!model.isInspecting(), runTimeout);
        model.setQuality(QualityPreset::high);
        model.clearJobs();
        // Waits 300 ms so an update sent late would still be counted.
        QTest::qWait(300);
        QCOMPARE(dock.updates.size(), 0);
    }
};

PAGREX_TEST_CLASS(LauncherProgressTests)

} // namespace pagrex

#include "LauncherProgressTests.moc"
