#include <QApplication>
#include <QHash>
#include <QTest>

#include <functional>

int runTokensTest(int argc, char **argv);
int runButtonsTest(int argc, char **argv);
int runFormControlsTest(int argc, char **argv);
int runContainersTest(int argc, char **argv);
int runLanguagePickerTest(int argc, char **argv);

// One executable, one ctest entry per suite: the first argument names the suite.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QHash<QString, std::function<int(int, char **)>> suites = {
        {QStringLiteral("tokens"), runTokensTest},           {QStringLiteral("buttons"), runButtonsTest},
        {QStringLiteral("forms"), runFormControlsTest},      {QStringLiteral("containers"), runContainersTest},
        {QStringLiteral("language"), runLanguagePickerTest},
    };
    if (argc < 2 || !suites.contains(QString::fromLocal8Bit(argv[1]))) {
        qWarning("usage: %s tokens|buttons|forms|containers|language [QtTest options]", argv[0]);
        return 2;
    }
    const auto run = suites.value(QString::fromLocal8Bit(argv[1]));
    argv[1] = argv[0];
    return run(argc - 1, argv + 1);
}
