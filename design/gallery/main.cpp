#include "GalleryChromeWindow.h"
#include "GalleryWindow.h"

#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/tokens/QuendaColorScheme.h>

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
    const QCommandLineOption further(QStringLiteral("further"),
                                     QStringLiteral("Start on the page of window chrome, tabs, panels and boxes."));
    parser.addOption(further);
    const QCommandLineOption chromeWindow(QStringLiteral("chrome-window"),
                                          QStringLiteral("Open the frameless window that draws its own chrome."));
    parser.addOption(chromeWindow);
    parser.process(app);
    QuendaFont::useTypeface(QuendaFont::preferredTypeface());

    QuendaSchemeCenter::instance().setApplicationScheme(parser.isSet(dark) ? QuendaColorScheme::dark
                                                                           : QuendaColorScheme::light);
    GalleryWindow window;
    window.resize(1270, 1010);
    if (parser.isSet(further))
        window.setPage(GalleryWindow::Page::further);
    window.show();
    window.activateWindow();
    if (parser.isSet(chromeWindow))
        GalleryChromeWindow::showDemo();
    return app.exec();
}
