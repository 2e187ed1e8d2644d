/*
 * Starts the gallery. It parses the command line, picks the typeface and the light or dark scheme,
 * and shows the main window, optionally on its second page, and optionally also the frameless demo
 * window. The options are declared once in Options and registered on whichever parser is built, so
 * the help run and the normal run describe the same options.
 */
#include "GalleryChromeWindow.h"
#include "GalleryWindow.h"

#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/tokens/QuendaColorScheme.h>

#include <QApplication>
#include <QCommandLineParser>

#include <algorithm>

namespace {

struct Options
{
    // Members are initialised before this body runs, so all three options exist when addOptions
    // reads them.
    explicit Options(QCommandLineParser &parser)
    {
        parser.addHelpOption();
        parser.addOptions({dark, further, chromeWindow});
    }

    const QCommandLineOption dark{QStringLiteral("dark"), QStringLiteral("Start in the dark scheme.")};
    const QCommandLineOption further{QStringLiteral("further"),
                                     QStringLiteral("Start on the page of window chrome, tabs, panels and boxes.")};
    const QCommandLineOption chromeWindow{QStringLiteral("chrome-window"),
                                          QStringLiteral("Open the frameless window that draws its own chrome.")};
};

bool asksForHelp(int argc, char *argv[])
{
    // Checks every argument after the program name for an exact match with a help spelling; a
    // partial match such as "--helpx" does not count.
    return std::any_of(argv + 1, argv + argc, [](const char *argument) {
        return qstrcmp(argument, "-h") == 0 || qstrcmp(argument, "--help") == 0 || qstrcmp(argument, "-?") == 0 ||
               qstrcmp(argument, "--help-all") == 0;
    });
}

} // namespace

int main(int argc, char *argv[])
{
    // Help is answered before the window system is opened, so it needs no display.
    if (asksForHelp(argc, argv)) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("quenda-gallery"));
        QCommandLineParser parser;
        const Options options(parser);
        // process ends the program here, after printing either the help or, for an option it does
        // not know, an error, so the QApplication below is never built in this case.
        parser.process(app);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quenda-gallery"));

    QCommandLineParser parser;
    const Options options(parser);
    parser.process(app);
    QuendaFont::useTypeface(QuendaFont::preferredTypeface());

    // Set before the window is built, because GalleryWindow reads the scheme to choose its
    // switch's starting segment.
    QuendaSchemeCenter::instance().setApplicationScheme(parser.isSet(options.dark) ? QuendaColorScheme::dark
                                                                                   : QuendaColorScheme::light);
    GalleryWindow window;
    window.resize(1270, 1010);
    // setPage goes through the page switch, so the header and the page shown agree from the start.
    if (parser.isSet(options.further))
        window.setPage(GalleryWindow::Page::further);
    window.show();
    window.activateWindow();
    if (parser.isSet(options.chromeWindow))
        GalleryChromeWindow::showDemo();
    return app.exec();
}
