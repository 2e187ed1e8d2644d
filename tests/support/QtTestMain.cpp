// The main of every Qt test program. Usage: PROGRAM [CLASS] [QtTest options]: runs the test
// class named CLASS, or every registered class when none is named. Home, configuration, data,
// cache and runtime folders point into a temporary folder before anything reads them, so the
// user's settings and a running pagrex are never touched.
//
// Compiled into each program (PagrexQtTestMain's interface source), so that a program linking
// Qt Widgets gets a QApplication and the others a QCoreApplication, as QTEST_MAIN decides.
#include "QtTestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#ifdef QT_WIDGETS_LIB
#include <QApplication>
#endif

#include <cstdio>

namespace {

void useFoldersOf(const QTemporaryDir &root)
{
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QString folder = root.filePath(QString::fromLatin1(variable).toLower());
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv(variable, QFile::encodeName(folder));
    }
}

int usage(const char *program)
{
    std::fprintf(stderr, "usage: %s [CLASS] [QtTest options]; classes:", program);
    for (const auto &[name, factory] : pagrex::test::registeredTestClasses())
        std::fprintf(stderr, " %s", qPrintable(name));
    std::fputs("\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    const QTemporaryDir root;
    useFoldersOf(root);
#ifdef QT_WIDGETS_LIB
    QApplication application(argc, argv);
    // Closing a test's last window must not end the event loops the test waits in.
    QApplication::setQuitOnLastWindowClosed(false);
#else
    QCoreApplication application(argc, argv);
#endif
    const auto &classes = pagrex::test::registeredTestClasses();
    QStringList arguments = QCoreApplication::arguments();
    QStringList chosen;
    if (arguments.size() > 1 && !arguments.at(1).startsWith(QLatin1Char('-'))) {
        if (!classes.count(arguments.at(1)))
            return usage(argv[0]);
        chosen << arguments.takeAt(1);
    } else {
        for (const auto &[name, factory] : classes)
            chosen << name;
    }

    int failures = 0;
    for (const QString &name : chosen) {
        const std::unique_ptr<QObject> test = classes.at(name)();
        failures += QTest::qExec(test.get(), arguments) != 0;
    }
    return failures == 0 ? 0 : 1;
}
