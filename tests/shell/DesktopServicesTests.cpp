/*
 * Tests the desktop integration against fake freedesktop services exported on a second session-bus
 * connection: a FileManager1 object that records or ignores ShowItems calls, and a portal Settings
 * object that answers Read and whose SettingChanged signals announce() emits. The test class owns
 * a DesktopWorkspace whose opener records each URL in m_opened and returns m_desktopOpens. init
 * resets both before every test and reinstalls the failure callback that fills m_failed. Each bus
 * test registers its fake object and then the service name, and unregisters both at the end, so
 * the next test starts from a bus without them. The colour-scheme tests follow a preference from
 * the portal through DesktopColorScheme into AppearanceApplier, which sets the application's
 * scheme only while the appearance is system.
 */
#include "AppSettings.h"
#include "AppearanceApplier.h"
#include "DesktopColorScheme.h"
#include "DesktopWorkspace.h"
#include "QtTestRegistry.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QTest>

namespace pagrex {

namespace {
// withoutAFileManagerTheFolderOpens expects this name to be free on the bus, which holds only
// after the tests that register it have unregistered it again.
const QString fileManagerService = QStringLiteral("org.freedesktop.FileManager1");
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// The desktop's services, played on a bus connection of their own so that calls from the
// code under test really cross the bus.
QDBusConnection servicesBus()
{
    // connectToBus returns the connection that is already open under this name, so every call
    // shares one connection and registrations made through one call are seen through the others;
    // being separate from sessionBus(), it makes the code under test reach the fakes through the
    // bus daemon.
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("pagrex-test-services"));
}
} // namespace

// Exported with ExportScriptableSlots, so ShowItems is its only bus method; it records each URI
// list it is asked to show, or never replies when answers is false.
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    // When false, ShowItems leaves the caller without a reply, so the caller's own timeout decides
    // what happens next.
    bool answers = true;
    // One entry per ShowItems call that was answered, holding the URIs in the order they were
    // sent.
    QList<QStringList> shown;

public slots:
    // The trailing QDBusMessage is filled in by QtDBus and is not part of the bus signature, which
    // stays (as, s); it is what lets the slot hold back its reply.
    Q_SCRIPTABLE void ShowItems(const QStringList &uris, const QString &startupId, const QDBusMessage &message)
    {
        Q_UNUSED(startupId);
        if (!answers) {
            // Keeps the caller waiting: the reply is never sent.
            message.setDelayedReply(true);
            return;
        }
        // Recorded only on the answering path, so a silent fake never shows a call as done.
        shown << uris;
    }
};

class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // Value that Read reports for color-scheme: 0 none, 1 dark, 2 light, as the portalValues rows
    // expect.
    uint colorScheme = 0;

public slots:
    // Only the appearance colour-scheme key yields a number; any other key yields an empty string,
    // which the "text" row shows is read as no preference.
    Q_SCRIPTABLE QDBusVariant Read(const QString &group, const QString &key)
    {
        // The portal's Read answers a variant holding the value's variant.
        if (group == QLatin1String("org.freedesktop.appearance") && key == QLatin1String("color-scheme"))
            return QDBusVariant(QVariant::fromValue(QDBusVariant(colorScheme)));
        return QDBusVariant(QVariant::fromValue(QDBusVariant(QString())));
    }
};

class DesktopServicesTests : public QObject
{
    Q_OBJECT

private:
    QList<QUrl> m_opened;
    bool m_desktopOpens = true;
    QList<QUrl> m_failed;
    DesktopWorkspace m_workspace{[this](const QUrl &url) {
        m_opened << url;
        return m_desktopOpens;
    }};

    // Emits SettingChanged from the portal path with the (s, s, v) arguments; the value is wrapped
    // in a QDBusVariant so it travels as a D-Bus variant rather than as its own type.
    void announce(const QString &group, const QString &key, const QVariant &value)
    {
        QDBusMessage signal = QDBusMessage::createSignal(portalPath, QStringLiteral("org.freedesktop.portal.Settings"),
                                                         QStringLiteral("SettingChanged"));
        signal << group << key << QVariant::fromValue(QDBusVariant(value));
        // QVERIFY here only returns from announce, not from the test that called it.
        QVERIFY(servicesBus().send(signal));
    }

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips every test in the class.
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus (run under dbus-run-session)");
    }

    void init()
    {
        m_opened.clear();
        m_failed.clear();
        m_desktopOpens = true;
        // Set again before each test so that failures are recorded into the m_failed that was just
        // cleared.
        m_workspace.onFailure([this](const QUrl &url) { m_failed << url; });
    }

    void revealAsksTheFileManager()
    {
        FakeFileManager fileManager;
        QDBusConnection bus = servicesBus();
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager,
                                   QDBusConnection::ExportScriptableSlots));
        QVERIFY(bus.registerService(fileManagerService));
        // The space in the folder name must come out percent-encoded in the URI passed to the file
        // manager.
        m_workspace.revealFile(QStringLiteral("/tmp/some folder/Report-flattened.pdf"));
        // Exactly one ShowItems call carrying exactly one URI.
        QTRY_COMPARE(fileManager.shown,
                     QList<QStringList>{{QStringLiteral("file:///tmp/some%20folder/Report-flattened.pdf")}});
        // Leaves time for a fallback open to show up, so the empty m_opened check really shows
        // that none came after the reply.
        QTest::qWait(50);
        QCOMPARE(m_opened, QList<QUrl>());
        bus.unregisterService(fileManagerService);
        bus.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
    }

    void withoutAFileManagerTheFolderOpens()
    {
        // Checked first so that a name left behind by an earlier test fails here instead of
        // sending the call to a fake.
        QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(fileManagerService));
        m_workspace.revealFile(QStringLiteral("/tmp/some folder/Report-flattened.pdf"));
        // With no file manager the opener gets the parent folder, not the file.
        QTRY_COMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/some folder"))});
    }

    void aFileManagerThatNeverAnswersDoesNotHoldTheWindow()
    {
        FakeFileManager fileManager;
        fileManager.answers = false;
        QDBusConnection bus = servicesBus();
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager,
                                   QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableContents));
        QVERIFY(bus.registerService(fileManagerService));
        m_workspace.revealFile(QStringLiteral("/tmp/a/b.pdf"));
        // revealFile has returned without an answer; the folder opens once the call gives up.
        QCOMPARE(m_opened, QList<QUrl>());
        // Waits up to 15 seconds for the unanswered call to give up and for the parent folder
        // /tmp/a to be opened.
        QTRY_COMPARE_WITH_TIMEOUT(m_opened, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/a"))}, 15000);
        bus.unregisterService(fileManagerService);
        bus.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
    }

    void openURLHandsTheAddressOver()
    {
        const QUrl address(QStringLiteral("https://pagrex.example/apps/?app=pagrex#feedback"));
        m_workspace.openURL(address);
        // Compared without waiting: openURL passes the address to the opener within the call
        // itself.
        QCOMPARE(m_opened, QList<QUrl>{address});
        QCOMPARE(m_failed, QList<QUrl>());
    }

    // No file manager on the bus and nothing that opens folders or links: said, not swallowed.
    void whatNothingOpensIsReported()
    {
        // From here the opener reports that nothing opened.
        m_desktopOpens = false;
        const QUrl address(QStringLiteral("https://pagrex.example/apps/?app=pagrex#feedback"));
        m_workspace.openURL(address);
        // A failed openURL is reported synchronously, with the address itself.
        QCOMPARE(m_failed, QList<QUrl>{address});
        m_failed.clear();
        m_workspace.revealFile(QStringLiteral("/tmp/some folder/Report-flattened.pdf"));
        // A failed reveal is reported later, once the bus shows no file manager, and with the
        // parent folder's URL rather than the file's.
        QTRY_COMPARE(m_failed, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/some folder"))});
    }

    void portalValues_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("preference"); // -1 none, else the enum value
        QTest::newRow("no preference") << QVariant(0u) << -1;
        QTest::newRow("dark") << QVariant(1u) << int(DesktopColorScheme::Preference::dark);
        QTest::newRow("light") << QVariant(2u) << int(DesktopColorScheme::Preference::light);
        // A number outside 0 to 2 yields no preference rather than a guess.
        QTest::newRow("unknown number") << QVariant(7u) << -1;
        // The text "1" is refused: only an unsigned number counts.
        QTest::newRow("text") << QVariant(QStringLiteral("1")) << -1;
        // Variants wrapped once or twice, as they arrive from Read and from SettingChanged, are
        // unwrapped to the number inside.
        QTest::newRow("wrapped once") << QVariant::fromValue(QDBusVariant(1u))
                                      << int(DesktopColorScheme::Preference::dark);
        QTest::newRow("wrapped twice") << QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(2u))))
                                       << int(DesktopColorScheme::Preference::light);
    }

    void portalValues()
    {
        QFETCH(QVariant, value);
        QFETCH(int, preference);
        const auto found = DesktopColorScheme::fromPortalValue(value);
        // An empty optional becomes -1, matching the "no preference" rows.
        QCOMPARE(found ? int(*found) : -1, preference);
    }

    void colorSchemeFollowsThePortal()
    {
        FakePortal portal;
        portal.colorScheme = 1;
        QDBusConnection bus = servicesBus();
        QVERIFY(bus.registerObject(portalPath, &portal, QDBusConnection::ExportScriptableSlots));
        QVERIFY(bus.registerService(portalService));

        DesktopColorScheme scheme;
        // Empty right after construction because the portal's answer to Read has not arrived yet;
        // it comes in asynchronously as dark.
        QVERIFY(!scheme.preference());
        QTRY_COMPARE(scheme.preference(), DesktopColorScheme::Preference::dark);
        announce(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 2u);
        QTRY_COMPARE(scheme.preference(), DesktopColorScheme::Preference::light);
        // Other settings are not the colour scheme.
        announce(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("accent-color"), 1u);
        announce(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme"), 1u);
        // Gives both signals time to arrive, so that taking either of them would show up as dark
        // in the check below.
        QTest::qWait(200);
        QCOMPARE(scheme.preference(), DesktopColorScheme::Preference::light);
        // A 0 clears the preference rather than keeping the last one.
        announce(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 0u);
        QTRY_VERIFY(!scheme.preference());

        bus.unregisterService(portalService);
        bus.unregisterObject(portalPath);
    }

    void systemAppearanceFollowsTheDesktop()
    {
        FakePortal portal;
        portal.colorScheme = 1;
        QDBusConnection bus = servicesBus();
        QVERIFY(bus.registerObject(portalPath, &portal, QDBusConnection::ExportScriptableSlots));
        QVERIFY(bus.registerService(portalService));
        AppSettings &settings = AppSettings::shared();
        settings.setAppearance(AppAppearance::system);
        QuendaSchemeCenter &center = QuendaSchemeCenter::instance();

        DesktopColorScheme desktop;
        AppearanceApplier applier(settings, desktop);
        // The desktop's dark preference arrives asynchronously through Read, hence the waiting
        // comparison.
        applier.start();
        QTRY_COMPARE(center.applicationScheme(), QuendaColorScheme::dark);
        announce(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 2u);
        QTRY_COMPARE(center.applicationScheme(), QuendaColorScheme::light);
        // A chosen appearance holds whatever the desktop says.
        settings.setAppearance(AppAppearance::dark);
        announce(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 2u);
        // Waits until the desktop object has taken the signal, so the unchanged dark scheme below
        // shows the applier ignoring it, not a signal still on its way.
        QTRY_COMPARE(desktop.preference(), DesktopColorScheme::Preference::light);
        QCOMPARE(center.applicationScheme(), QuendaColorScheme::dark);
        // Back to following it: the desktop's current preference applies at once.
        announce(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 1u);
        QTRY_COMPARE(desktop.preference(), DesktopColorScheme::Preference::dark);
        settings.setAppearance(AppAppearance::light);
        // Compared at once: a chosen appearance is applied inside setAppearance.
        QCOMPARE(center.applicationScheme(), QuendaColorScheme::light);
        settings.setAppearance(AppAppearance::system);
        // Switching back to system applies the desktop's stored preference, dark, within the call.
        QCOMPARE(center.applicationScheme(), QuendaColorScheme::dark);

        bus.unregisterService(portalService);
        bus.unregisterObject(portalPath);
    }
};

PAGREX_TEST_CLASS(DesktopServicesTests)

} // namespace pagrex

#include "DesktopServicesTests.moc"
