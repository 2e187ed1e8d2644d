/*
 * Starts the gallery: parses the command line, sets the application colour scheme to light or dark
 * from the --dark option, then builds and shows the window and runs the event loop.
 */
#include "GalleryWindow.h"

#include <QuendaAppDesignSystem/QuendaColorScheme.h>

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quenda-gallery"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("Start in the dark scheme."));
    parser.addOption(dark);
    // process handles --help and malformed options itself and exits the program, so the code below
    // runs only with a valid command line.
    parser.process(app);

    QuendaSchemeCenter::instance().setApplicationScheme(parser.isSet(dark) ? QuendaColorScheme::dark
                                                                           : QuendaColorScheme::light);
    GalleryWindow window;
    window.resize(1270, 1010);
    window.show();
    window.activateWindow();
    return app.exec();
}
