// Runs the test class named by the first argument, or every class when none is named;
// the remaining arguments go to QTest.
#include "ModelTestSupport.h"

#include <QCoreApplication>
#include <QTest>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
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
