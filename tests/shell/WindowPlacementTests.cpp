/*
 * Tests that WindowPlacement puts a window back where it was left. The tests cover a new launch
 * that reads the same store, a hide and show within one launch, and a stored value that cannot be
 * read. Each test opens its own JSON store in a temporary folder, and the windows are sized, given
 * a placement and shown through launchedWindow.
 */
#include "DefaultsStore.h"
#include "QtTestRegistry.h"
#include "WindowPlacement.h"

#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

namespace pagrex {

namespace {

// A window as the application makes one at launch: placement restored before it shows.
std::unique_ptr<QWidget> launchedWindow(QSettings &defaults)
{
    auto window = std::make_unique<QWidget>();
    window->resize(480, 680);
    // The placement is attached before show(), so a stored geometry can take effect at the first
    // display.
    new WindowPlacement(*window, defaults);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the window never showed");
    return window;
}

} // namespace

class WindowPlacementTests : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    // Each test passes its own file name, so no test reads a placement another one left.
    std::unique_ptr<QSettings> store(const QString &name) const { return DefaultsStore::open(m_folder.filePath(name)); }

private slots:
    void theNextLaunchOpensWhereTheWindowWasLeft()
    {
        const QRect left(143, 97, 530, 720);
        {
            auto defaults = store(QStringLiteral("moved.json"));
            auto window = launchedWindow(*defaults);
            window->setGeometry(left);
            // QTRY because the window system may apply the new geometry only later.
            QTRY_COMPARE(window->geometry(), left);
            window->close();
        }
        auto defaults = store(QStringLiteral("moved.json"));
        auto window = launchedWindow(*defaults);
        QCOMPARE(window->geometry(), left);
    }

    void aHiddenWindowComesBackInItsPlace()
    {
        auto defaults = store(QStringLiteral("hidden.json"));
        auto window = launchedWindow(*defaults);
        const QRect place(211, 64, 500, 600);
        window->setGeometry(place);
        QTRY_COMPARE(window->geometry(), place);
        window->hide();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->geometry(), place);
    }

    void anUnreadablePlacementIsIgnored()
    {
        auto defaults = store(QStringLiteral("damaged.json"));
        defaults->setValue(QLatin1String(WindowPlacement::key), QStringLiteral("not a placement"));
        auto window = launchedWindow(*defaults);
        // The size set before the placement was attached is kept, so the damaged value restored
        // nothing.
        QCOMPARE(window->size(), QSize(480, 680));
    }
};

PAGREX_TEST_CLASS(WindowPlacementTests)

} // namespace pagrex

#include "WindowPlacementTests.moc"
