/*
 * Runs one of nine design test suites chosen by name, all from one executable. main constructs the
 * QApplication before any suite runs, maps each suite name to its run function, and calls the
 * chosen one with the arguments that follow the name. An unknown or missing name prints the usage
 * line and exits with 2.
 */
#include <QApplication>
#include <QHash>
#include <QTest>

#include <functional>

int runTokensTest(int argc, char **argv);
int runButtonsTest(int argc, char **argv);
int runFormControlsTest(int argc, char **argv);
int runContainersTest(int argc, char **argv);
int runLanguagePickerTest(int argc, char **argv);
int runWindowChromeTest(int argc, char **argv);
int runPipelineTabsTest(int argc, char **argv);
int runResizablePanelsTest(int argc, char **argv);
int runBoxesTest(int argc, char **argv);

// One executable, one ctest entry per suite: the first argument names the suite.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QHash<QString, std::function<int(int, char **)>> suites = {
        {QStringLiteral("tokens"), runTokensTest},
        {QStringLiteral("buttons"), runButtonsTest},
        {QStringLiteral("forms"), runFormControlsTest},
        {QStringLiteral("containers"), runContainersTest},
        {QStringLiteral("language"), runLanguagePickerTest},
        {QStringLiteral("chrome"), runWindowChromeTest},
        {QStringLiteral("tabs"), runPipelineTabsTest},
        {QStringLiteral("panels"), runResizablePanelsTest},
        {QStringLiteral("boxes"), runBoxesTest},
    };
    if (argc < 2 || !suites.contains(QString::fromLocal8Bit(argv[1]))) {
        qWarning("usage: %s tokens|buttons|forms|containers|language|chrome|tabs|panels|boxes [QtTest options]",
                 argv[0]);
        return 2;
    }
    const auto run = suites.value(QString::fromLocal8Bit(argv[1]));
    // The program name overwrites the suite name, so the suite sees an ordinary command line:
    // "tests buttons -v2" reaches it as {"tests", "-v2"} with argc 2, and QtTest reads the options
    // that follow.
    argv[1] = argv[0];
    return run(argc - 1, argv + 1);
}
