// The alert that shows the model's message.
#include "ErrorAlert.h"
#include "QtTestRegistry.h"
#include "WindowHarness.h"

#include "AppSettings.h"
#include "ErrorAlert.h"
#include "JobRow.h"

#include <QTest>

using namespace pagrex;
using namespace pagrex::test;

class AlertTests : public QObject
{
    Q_OBJECT

private slots:
    void aMessageOpensTheAlertAndDismissingItClearsTheMessage()
    {
        WindowHarness h;
        ErrorAlert *alert = h.view().errorAlert();
        QVERIFY(!alert->isVisible());
        h.enqueue({h.writeFile("notes.txt", "x")});
        QVERIFY(h.model().errorMessage());
        QTRY_VERIFY(alert->isVisible());
        QCOMPARE(alert->text(), QStringLiteral("Something Went Wrong"));
        QCOMPARE(alert->informativeText(), *h.model().errorMessage());
        QCOMPARE(alert->okButton()->text(), QStringLiteral("OK"));

        QVERIFY(WindowHarness::click(alert->okButton()));
        QVERIFY(!alert->isVisible());
        QVERIFY(!h.model().errorMessage());

        // A new message opens it again; Escape dismisses it the same way.
        h.enqueue({h.writeFile("more.txt", "x")});
        QTRY_VERIFY(alert->isVisible());
        QVERIFY(alert->informativeText().contains(QStringLiteral("more.txt")));
        QTest::keyClick(alert, Qt::Key_Escape);
        QVERIFY(!alert->isVisible());
        QVERIFY(!h.model().errorMessage());
    }

    void aMessageGoneWithoutTheUserPutsTheAlertAway()
    {
        WindowHarness h;
        ErrorAlert *alert = h.view().errorAlert();
        h.enqueue({h.writeFile("notes.txt", "x")});
        QTRY_VERIFY(alert->isVisible());
        h.model().clearErrorMessage();
        QVERIFY(!alert->isVisible());
    }

    void theAlertSpeaksTheInterfaceLanguage()
    {
        WindowHarness h;
        h.settings().setLanguage(AppLanguage::italian);
        h.enqueue({h.writeFile("notes.txt", "x")});
        ErrorAlert *alert = h.view().errorAlert();
        QTRY_VERIFY(alert->isVisible());
        QCOMPARE(alert->text(), QStringLiteral("Si è verificato un problema"));
        QVERIFY(alert->informativeText().startsWith(QStringLiteral("Alcuni file non sono stati aggiunti")));
        h.settings().setLanguage(AppLanguage::english);
    }
};

PAGREX_TEST_CLASS(AlertTests)
#include "AlertTests.moc"
