// Runs the test class named by the first argument, or every class when none is named; the
// remaining arguments go to QTest. HOME and XDG_CONFIG_HOME point into a temporary folder
// before anything reads them, so the user's own settings are never touched.
#include "WindowHarness.h"

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    QApplication application(argc, argv);
    const auto &tests = pagrex::test::registeredTests();

    QStringList arguments = application.arguments();
    QStringList chosen;
    if (arguments.size() > 1 && tests.count(arguments.at(1)))
        chosen << arguments.takeAt(1);
    else
        for (const auto &entry : tests)
            chosen << entry.first;

    int failures = 0;
    for (const QString &name : chosen) {
        const std::unique_ptr<QObject> test = tests.at(name)();
        failures += QTest::qExec(test.get(), arguments);
    }
    return failures == 0 ? 0 : 1;
}
