#include "Launch.h"

#include "AppConfiguration.h"
#include "InstanceServer.h"
#include "PagrexApp.h"
#include "SingleInstance.h"
#include "TerminationSignals.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <optional>
#include <string_view>

namespace pagrex {

namespace {

// The manual page pagrex(1) says the same at more length.
constexpr const char *helpText = "usage: pagrex [FILE.pdf...]\n"
                                 "       pagrex --help | --version\n"
                                 "\n"
                                 "Opens the Pagrex window with the PDF files in its queue. When Pagrex is already\n"
                                 "running, the files go to its window and this process ends. Arguments that do not\n"
                                 "end in .pdf are ignored.\n"
                                 "\n"
                                 "Options:\n"
                                 "  -h, --help  show this help and exit\n"
                                 "  --version   show the version and exit\n";

// Answered before the application object exists, so that they need no display. Returns the
// exit status when the arguments ask for help or the version.
std::optional<int> answerInformationRequest(int argc, char **argv)
{
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "--help" || argument == "-h") {
            std::fputs(helpText, stdout);
            return 0;
        }
        if (argument == "--version") {
            std::printf("pagrex %s\n", AppConfiguration::version().toUtf8().constData());
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace

int launch(int argc, char **argv)
{
    if (const std::optional<int> status = answerInformationRequest(argc, argv))
        return *status;
    QApplication application(argc, argv);
    // The desktop entry's name: desktops match the window to its entry and icon by it.
    QApplication::setDesktopFileName(AppConfiguration::applicationID());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pagrex/pagrex.png")));
    QApplication::setQuitOnLastWindowClosed(false);
    // Logging out, a closed terminal or kill end the application as its Quit command does.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &application, &QApplication::quit);

    QStringList paths;
    for (const QUrl &url : PagrexApp::commandLineURLs(QApplication::arguments()))
        paths.append(url.toLocalFile());
    InstanceServer server;
    switch (SingleInstance::start(SingleInstance::defaultSocketPath(), paths, server)) {
    case SingleInstance::Role::handedOver: return 0;
    case SingleInstance::Role::notHandedOver:
        std::fputs("pagrex: a running Pagrex did not take the files\n", stderr);
        return 1;
    case SingleInstance::Role::alone:
        std::fputs("pagrex: cannot serve the single-instance socket; later launches will open windows of their own\n",
                   stderr);
        break;
    case SingleInstance::Role::primary: break;
    }

    PagrexApp app(QApplication::arguments());
    QObject::connect(&server, &InstanceServer::filesOpened, &app.appDelegate(), &AppDelegate::openFiles);
    QObject::connect(&server, &InstanceServer::reopenRequested, &app.appDelegate(), &AppDelegate::reopen);
    return application.exec();
}

} // namespace pagrex
