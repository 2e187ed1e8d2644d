// The notification at the end of a run, against a notification service played on the test's
// private session bus.
#include "AppSettings.h"
#include "DesktopNotifier.h"
#include "FixtureFiles.h"
#include "MainWindow.h"
#include "PDFProcessingViewModel.h"
#include "PagrexApp.h"
#include "QtTestRegistry.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace pagrex {

namespace {
// The well-known bus name and object path of the desktop notification service.
const QString notificationsService = QStringLiteral("org.freedesktop.Notifications");
const QString notificationsPath = QStringLiteral("/org/freedesktop/Notifications");
// Milliseconds allowed for a whole estimate or flatten run.
constexpr int runTimeout = 60000;

// The service's side, on a bus connection of its own so that calls really cross the bus.
QDBusConnection servicesBus()
{
    // A named connection apart from the app's own session connection, so calls travel over the
    // bus.
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("pagrex-test-notifications"));
}

// One recorded Notify call, its fields in the order of Notify's arguments.
struct NotifyCall
{
    QString appName;
    uint replacesID;
    QString appIcon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    int expireTimeout;
};

// Where the main window is while the run ends.
enum class Where { inFront, hidden, minimised, behindAnotherWindow };
} // namespace
} // namespace pagrex

// Lets Where serve as a QTest data column; the macro must sit outside any namespace.
Q_DECLARE_METATYPE(pagrex::Where)

namespace pagrex {

// Records the calls the service receives; QDBusContext gives sendErrorReply.
class FakeNotifications : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // When set, Notify answers with an error and records nothing.
    bool fails = false;
    QList<NotifyCall> calls;
    // Identifiers go out as firstID plus the call's index: 41 for the first call, 42 for the
    // second.
    static constexpr uint firstID = 41;

public slots:
    // Q_SCRIPTABLE exports this slot, as the object is registered with ExportScriptableSlots.
    Q_SCRIPTABLE uint Notify(const QString &appName, uint replacesID, const QString &appIcon, const QString &summary,
                             const QString &body, const QStringList &actions, const QVariantMap &hints,
                             int expireTimeout)
    {
        if (fails) {
            sendErrorReply(QDBusError::Failed, QStringLiteral("cannot show notifications"));
            // The caller gets the error reply; this return value is not sent.
            return 0;
        }
        calls << NotifyCall{appName, replacesID, appIcon, summary, body, actions, hints, expireTimeout};
        return firstID + uint(calls.size()) - 1;
    }

    // Records every identifier the app asks to withdraw.
    Q_SCRIPTABLE void CloseNotification(uint id) { closed << id; }

public:
    QList<uint> closed;
};

// The fake service, present on the bus for the life of the object.
class NotificationService
{
public:
    NotificationService()
    {
        QDBusConnection bus = servicesBus();
        // The service name is claimed only if the object was registered; m_registered is false if
        // either step fails, such as when the name already has an owner.
        m_registered = bus.registerObject(notificationsPath, &fake, QDBusConnection::ExportScriptableSlots) &&
                       bus.registerService(notificationsService);
    }
    ~NotificationService()
    {
        QDBusConnection bus = servicesBus();
        // The name is released so the next test's service can claim it.
        bus.unregisterService(notificationsService);
        bus.unregisterObject(notificationsPath);
    }
    bool isRegistered() const { return m_registered; }

    // What the service sends when the user clicks the notification or one of its buttons.
    void invoke(uint id, const QString &action) { announce(QStringLiteral("ActionInvoked"), {id, action}); }
    // Reason 2 is, in the notification specification, a notification dismissed by the user.
    void close(uint id) { announce(QStringLiteral("NotificationClosed"), {id, 2u}); }

    FakeNotifications fake;

private:
    void announce(const QString &name, const QVariantList &arguments)
    {
        // The signal carries the service's path and interface, as a real service's would.
        QDBusMessage signal = QDBusMessage::createSignal(notificationsPath, notificationsService, name);
        signal.setArguments(arguments);
        servicesBus().send(signal);
    }

    bool m_registered = false;
};

class DesktopNotificationTests : public QObject
{
    Q_OBJECT

private:
    // The program's arguments for two files, a.pdf of one page and b.pdf of two.
    static QStringList arguments(const QTemporaryDir &folder)
    {
        const QString a = folder.filePath(QStringLiteral("a.pdf"));
        const QString b = folder.filePath(QStringLiteral("b.pdf"));
        test::writeFixturePDF(a, 1);
        test::writeFixturePDF(b, 2);
        return {QStringLiteral("pagrex"), a, b};
    }

    // Looks the widget up by object name; a missing one gives an empty string, which fails the
    // comparisons.
    static QString shownText(PagrexApp &app, const char *name)
    {
        const QWidget *widget = app.window().findChild<QWidget *>(QString::fromLatin1(name));
        return widget ? widget->property("text").toString() : QString();
    }

private slots:
    void initTestCase()
    {
        // The fake service needs a session bus to register on.
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus (run under dbus-run-session)");
    }

    // The language setting is shared between tests, so each starts in English.
    void init() { AppSettings::shared().setLanguage(AppLanguage::english); }

    void aRunThatEndsOutOfSightIsAnnounced_data()
    {
        QTest::addColumn<Where>("where");
        QTest::addColumn<bool>("italian");
        QTest::addColumn<bool>("flatten");
        QTest::addColumn<bool>("damaged");
        // An empty title means the run must raise no notification.
        QTest::addColumn<QString>("title"); // empty: no notification
        QTest::addColumn<QString>("message"); // the window's message, first in the body
        QTest::addColumn<QString>("sizeLabel");
        QTest::addColumn<QString>("show");

        QTest::newRow("flattened, window hidden") << Where::hidden << false << true << false << "2 files flattened"
                                                  << ""
                                                  << "Output: "
                                                  << "Show Window";
        QTest::newRow("flattened, window minimised, Italian")
            << Where::minimised << true << true << false << "2 file appiattiti"
            << ""
            << "Risultato: "
            << "Mostra finestra";
        QTest::newRow("estimated, another window in front")
            << Where::behindAnotherWindow << false << false << false << "2 files to flatten"
            << ""
            << "Estimated output: "
            << "Show Window";
        QTest::newRow("estimated, window hidden, Italian")
            << Where::hidden << true << false << false << "2 file da appiattire"
            << ""
            << "Risultato stimato: "
            << "Mostra finestra";
        // b.pdf is damaged after being queued, so only a.pdf is flattened and the window's message
        // leads the body.
        QTest::newRow("a file failed, window hidden") << Where::hidden << false << true << true << "1 file to flatten"
                                                      << "Some files could not be flattened. Their rows show why."
                                                      << "Source size: "
                                                      << "Show Window";
        // With the window active, nothing is announced in either language.
        QTest::newRow("flattened, window in front") << Where::inFront << false << true << false << ""
                                                    << ""
                                                    << ""
                                                    << "";
        QTest::newRow("estimated, window in front, Italian") << Where::inFront << true << false << false << ""
                                                             << ""
                                                             << ""
                                                             << "";
    }

    void aRunThatEndsOutOfSightIsAnnounced()
    {
        QFETCH(Where, where);
        QFETCH(bool, italian);
        const AppLanguage language = italian ? AppLanguage::italian : AppLanguage::english;
        QFETCH(bool, flatten);
        QFETCH(bool, damaged);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, sizeLabel);
        QFETCH(QString, show);
        NotificationService service;
        QVERIFY(service.isRegistered());
        QTemporaryDir folder;
        AppSettings::shared().setLanguage(language);
        PagrexApp app(arguments(folder));
        // Both files must be queued before the run starts.
        QTRY_COMPARE(app.model().jobs().size(), 2);
        if (damaged)
            test::writeFixtureFile(folder.filePath(QStringLiteral("b.pdf")), "no longer a PDF");
        MainWindow &window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Declared outside the switch so the other window stays open until the test ends.
        QWidget other;
        switch (where) {
        case Where::inFront:
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            break;
        case Where::hidden: window.close(); break;
        case Where::minimised:
            window.showMinimized();
            QTRY_VERIFY(window.isMinimized());
            break;
        case Where::behindAnotherWindow:
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            QVERIFY(!window.isActiveWindow());
            break;
        }
        if (flatten)
            app.model().flattenAll(language);
        else
            app.model().estimateAll(language);
        // Waits for the whole run to finish.
        QTRY_VERIFY_WITH_TIMEOUT(!app.model().isBusy(), runTimeout);

        if (title.isEmpty()) {
            // Gives a late notification time to arrive before counting none.
            QTest::qWait(300);
            QCOMPARE(service.fake.calls.size(), 0);
            return;
        }
        QTRY_COMPARE(service.fake.calls.size(), 1);
        // One notification for the run, not one per file.
        QTest::qWait(300);
        // Still one after the wait: no further notification followed.
        QCOMPARE(service.fake.calls.size(), 1);
        const NotifyCall &call = service.fake.calls.first();
        QCOMPARE(call.appName, QStringLiteral("Pagrex"));
        QCOMPARE(call.replacesID, 0u);
        QCOMPARE(call.summary, title);
        const QString sizeLine = shownText(app, "footerSizeLine");
        QVERIFY2(sizeLine.startsWith(sizeLabel), qPrintable(sizeLine));
        // The body is the message and the footer's size line on separate lines, or the size line
        // alone without a message.
        QCOMPARE(call.body, message.isEmpty() ? sizeLine : message + QLatin1Char('\n') + sizeLine);
        // What the footer shows when the user comes back.
        QCOMPARE(shownText(app, "footerSummary"), title);
        // Actions come as pairs of key and label; "default" (a click on the notification) and
        // "show" both carry the show label.
        QCOMPARE(call.actions, (QStringList{"default", show, "show", show}));
        QCOMPARE(call.hints.value(QStringLiteral("desktop-entry")).toString(),
                 QStringLiteral("io.github.pagrex.Pagrex"));
        // -1 leaves the expiry to the server.
        QCOMPARE(call.expireTimeout, -1);
    }

    void itsActionBringsTheWindowBack_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("clicked") << "default";
        QTest::newRow("show button") << "show";
    }

    void itsActionBringsTheWindowBack()
    {
        QFETCH(QString, action);
        NotificationService service;
        QVERIFY(service.isRegistered());
        QTemporaryDir folder;
        PagrexApp app(arguments(folder));
        QTRY_COMPARE(app.model().jobs().size(), 2);
        MainWindow &window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.close();

        // Once the service has closed a notification, its identifier may name someone else's.
        app.model().flattenAll(AppLanguage::english);
        QTRY_COMPARE_WITH_TIMEOUT(service.fake.calls.size(), 1, runTimeout);
        // The service reports 41 closed before its action is invoked; the app must ignore it, and
        // the window stays hidden.
        service.close(FakeNotifications::firstID);
        QTest::qWait(100);
        service.invoke(FakeNotifications::firstID, action);
        QTest::qWait(300);
        QVERIFY(window.isHidden());

        app.model().estimateAll(AppLanguage::english);
        QTRY_COMPARE_WITH_TIMEOUT(service.fake.calls.size(), 2, runTimeout);
        // The second run's notification is the service's second call.
        const uint id = FakeNotifications::firstID + 1;
        // Another application's notification is not ours.
        service.invoke(id + 7, action);
        QTest::qWait(300);
        QVERIFY(window.isHidden());

        service.invoke(id, action);
        QTRY_VERIFY(window.isVisible());
        QVERIFY(!window.isMinimized());
        QTRY_VERIFY(window.isActiveWindow());
        // Back at the window, the notification has said its piece and is withdrawn.
        QTRY_COMPARE(service.fake.closed, QList<uint>{id});
    }

    void withoutAServiceTheMessageGoesElsewhere_data()
    {
        QTest::addColumn<bool>("serviceFails");
        QTest::newRow("no service") << false;
        QTest::newRow("the service fails") << true;
    }

    void withoutAServiceTheMessageGoesElsewhere()
    {
        QFETCH(bool, serviceFails);
        // Left empty in the "no service" row, so nothing owns the notification name.
        std::optional<NotificationService> service;
        if (serviceFails) {
            service.emplace();
            service->fake.fails = true;
        }
        QTemporaryDir folder;
        // A defaults file of the test's own, so the user's settings are not touched.
        QSettings defaults(folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
        PDFProcessingViewModel model(defaults);
        const QString path = folder.filePath(QStringLiteral("a.pdf"));
        test::writeFixturePDF(path);
        model.enqueue({QUrl::fromLocalFile(path)}, AppLanguage::english);
        QTRY_VERIFY_WITH_TIMEOUT(!model.isInspecting(), runTimeout);
        QWidget window; // never shown
        QList<QStringList> shown;
        // The fallback that receives title and body when the bus cannot show them.
        DesktopNotifier notifier(model, AppSettings::shared(), window,
                                 [&shown](const QString &title, const QString &body) {
                                     shown << QStringList{title, body};
                                 });
        model.flattenAll(AppLanguage::english);
        QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, runTimeout);
        QTest::qWait(300);
        QCOMPARE(shown.size(), 1);
        // One file flattened in English, counted in the title.
        QCOMPARE(shown.first().first(), QStringLiteral("1 file flattened"));
        QVERIFY2(shown.first().last().startsWith(QStringLiteral("Output: ")), qPrintable(shown.first().last()));
        if (service)
            QCOMPARE(service->fake.calls.size(), 0);
    }
};

PAGREX_TEST_CLASS(DesktopNotificationTests)

} // namespace pagrex

#include "DesktopNotificationTests.moc"
