/*
 * Builds one test program for the shell. Suite classes register themselves by name into a map;
 * main gives the run private folders, picks the suite named by the first argument and hands the
 * remaining arguments to QtTest.
 */
#include "AppTestSuites.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <vector>

namespace pagrex::tests {

std::map<QString, SuiteFactory> &suites()
{
    // A function-local static is built on first use, so registrations made during static
    // initialisation in other files find it ready.
    static std::map<QString, SuiteFactory> registered;
    return registered;
}

} // namespace pagrex::tests

// Usage: pagrex-app-tests SUITE [QtTest options]. Every run gets a home, configuration and
// runtime folder of its own, so the user's settings and a running pagrex are never touched.
int main(int argc, char **argv)
{
    using pagrex::tests::suites;
    QTemporaryDir root;
    // Set before QApplication is created, so Qt and the app see only these folders.
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QString folder = root.filePath(QString::fromLatin1(variable).toLower());
        QDir().mkpath(folder);
        // Owner-only access; a runtime folder is expected to be private.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv(variable, QFile::encodeName(folder));
    }

    QApplication application(argc, argv);
    // Tests close windows; without this, closing the last one would quit the application.
    QApplication::setQuitOnLastWindowClosed(false);
    const auto suite = argc > 1 ? suites().find(QString::fromLocal8Bit(argv[1])) : suites().end();
    if (suite == suites().end()) {
        std::fputs("usage: pagrex-app-tests SUITE [QtTest options]; suites:", stderr);
        for (const auto &[name, factory] : suites())
            std::fprintf(stderr, " %s", qPrintable(name));
        std::fputs("\n", stderr);
        return 2;
    }
    std::vector<char *> arguments{argv[0]};
    // The suite name is dropped, so QtTest sees only its own options.
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    const std::unique_ptr<QObject> tests = suite->second();
    return QTest::qExec(tests.get(), int(arguments.size()), arguments.data());
}
