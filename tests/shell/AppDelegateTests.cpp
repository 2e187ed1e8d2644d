/*
 * Tests AppDelegate: each openFiles call emits pagrexDidReceiveFiles once with its own URLs and
 * adds them to a static pending list that takePendingURLs empties, and opening files or reopen
 * brings a hidden or minimised window back.
 */
#include "AppDelegate.h"
#include "AppNotificationCenter.h"
#include "QtTestRegistry.h"

#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>

namespace pagrex {

class AppDelegateTests : public QObject
{
    Q_OBJECT

private slots:
    // The pending list outlives each delegate, so it is emptied after every test.
    void cleanup() { AppDelegate::takePendingURLs(); }

    void openedFilesWaitUntilTakenOnce()
    {
        AppDelegate delegate;
        QSignalSpy received(&AppNotificationCenter::shared(), &AppNotificationCenter::pagrexDidReceiveFiles);
        const QList<QUrl> first{QUrl::fromLocalFile(QStringLiteral("/tmp/a.pdf")),
                                QUrl::fromLocalFile(QStringLiteral("/tmp/b.pdf"))};
        const QList<QUrl> second{QUrl::fromLocalFile(QStringLiteral("/tmp/c.pdf"))};
        delegate.openFiles(first);
        delegate.openFiles(second);
        QCOMPARE(received.size(), 2);
        QCOMPARE(received.at(0).at(0).value<QList<QUrl>>(), first);
        QCOMPARE(received.at(1).at(0).value<QList<QUrl>>(), second);
        QCOMPARE(AppDelegate::pendingURLs(), first + second);
        QCOMPARE(AppDelegate::takePendingURLs(), first + second);
        // Taking clears the list, so a second take finds nothing.
        QCOMPARE(AppDelegate::takePendingURLs(), QList<QUrl>());
    }

    void openingFilesBringsTheHiddenWindowBack()
    {
        QMainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.close();
        QVERIFY(window.isHidden());
        // The delegate is never given the window, yet must show it again.
        AppDelegate().openFiles({QUrl::fromLocalFile(QStringLiteral("/tmp/a.pdf"))});
        // The window may come back only after events are processed, hence the retrying check.
        QTRY_VERIFY(window.isVisible());
    }

    void reopeningRestoresAMinimizedWindow()
    {
        QMainWindow window;
        window.showMinimized();
        AppDelegate().reopen();
        QTRY_VERIFY(window.isVisible() && !window.isMinimized());
    }
};

PAGREX_TEST_CLASS(AppDelegateTests)

} // namespace pagrex

#include "AppDelegateTests.moc"
