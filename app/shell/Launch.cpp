/*
 * Starts the Qt application and hands command-line files to a running instance if one exists. When
 * a running instance takes them, or refuses them, this process exits with 0 or 1. Otherwise it
 * builds the app, connects the instance server's announcements to the app delegate, and runs the
 * event loop.
 */
#include "Launch.h"

#include "InstanceServer.h"
#include "PagrexApp.h"
#include "SingleInstance.h"
#include "TerminationSignals.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

namespace pagrex {

int launch(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("pagrex"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pagrex/pagrex.png")));
    // Closing the last window does not quit; quitting comes from the Quit command or a termination
    // signal.
    QApplication::setQuitOnLastWindowClosed(false);
    // Logging out, a closed terminal or kill end the application as its Quit command does.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &application, &QApplication::quit);

    QStringList paths;
    for (const QUrl &url : PagrexApp::commandLineURLs(QApplication::arguments()))
        paths.append(url.toLocalFile());
    InstanceServer server;
    // start decides the role; server is only used to listen when this process ends up in a role
    // that serves the socket.
    switch (SingleInstance::start(SingleInstance::defaultSocketPath(), paths, server)) {
    case SingleInstance::Role::handedOver: return 0;
    case SingleInstance::Role::notHandedOver:
        std::fputs("pagrex: a running Pagrex did not take the files\n", stderr);
        return 1;
    case SingleInstance::Role::alone:
        std::fputs("pagrex: cannot serve the single-instance socket; later launches will open windows of their own\n",
                   stderr);
        // The app runs anyway, without receiving files from later launches.
        break;
    case SingleInstance::Role::primary: break;
    }

    PagrexApp app(QApplication::arguments());
    // Connected only after the app exists, because the delegate belongs to it.
    QObject::connect(&server, &InstanceServer::filesOpened, &app.appDelegate(), &AppDelegate::openFiles);
    QObject::connect(&server, &InstanceServer::reopenRequested, &app.appDelegate(), &AppDelegate::reopen);
    return application.exec();
}

} // namespace pagrex
