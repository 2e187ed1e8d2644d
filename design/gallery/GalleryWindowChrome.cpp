/*
 * Builds the gallery section for window chrome. It shows a sample title bar made of a leading
 * button, a strip of two pipeline tabs and a toolbar, plus a button that opens the frameless demo
 * window. Rows of the close, minimize and zoom buttons appear in normal, hover and disabled looks,
 * along with title-bar icon buttons in several states and one theme-cycle button per appearance.
 * Samples go onto the section's grid by row and column, so the rows used here (0 to 4) must not
 * overlap.
 */
#include "GalleryChromeWindow.h"
#include "GallerySection.h"
#include "GallerySections.h"
#include "GalleryTabsModel.h"

#include <QuendaAppDesignSystem/buttons/QuendaButton.h>
#include <QuendaAppDesignSystem/pipeline-tabs/QuendaPipelineTabs.h>
#include <QuendaAppDesignSystem/text/QuendaSymbolImage.h>
#include <QuendaAppDesignSystem/window-chrome/QuendaThemeCycleButton.h>
#include <QuendaAppDesignSystem/window-chrome/QuendaTitleBarIconButton.h>
#include <QuendaAppDesignSystem/window-chrome/QuendaTitleBarToolbar.h>
#include <QuendaAppDesignSystem/window-chrome/QuendaWindowButton.h>
#include <QuendaAppDesignSystem/window-chrome/QuendaWindowTitleBar.h>

#include <QHBoxLayout>

namespace {
QuendaTitleBarIconButton *titleBarButton(const QString &symbol, const QString &label)
{
    // Each call makes a new button, because one widget can sit in only one place; the symbol is
    // drawn at 16 inside a 19 x 19 box.
    return new QuendaTitleBarIconButton(label, new QuendaSymbolImage(symbol, 16, QSize(19, 19)));
}

// The three standard buttons as the chrome places them, in one look.
QWidget *standardButtons(bool hover, bool inactive)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(9);
    // Listed in the order the chrome places them: close, minimize, zoom.
    for (auto kind :
         {QuendaWindowButton::Kind::close, QuendaWindowButton::Kind::minimize, QuendaWindowButton::Kind::zoom}) {
        auto *button = new QuendaWindowButton(kind);
        // The flags apply to every button in the row, so each row shows a single look.
        if (hover)
            galleryShowHover(button);
        // The inactive look is shown here by disabling the buttons.
        if (inactive)
            button->setEnabled(false);
        layout->addWidget(button);
    }
    return row;
}
} // namespace

QWidget *makeWindowChromeSection()
{
    auto *section = new GallerySection(QStringLiteral("Window chrome"));
    // Only the first two of the gallery's pipeline tabs are used (mid(0, 2)), which keeps the
    // strip short enough for the fixed-width bar.
    auto *strip = new QuendaPipelineTabs(galleryPipelineTabs().mid(0, 2), QStringLiteral("review"));
    galleryOwnTabs(strip);
    auto *toolbar =
        new QuendaTitleBarToolbar({titleBarButton(QStringLiteral("magnifyingglass"), QStringLiteral("Search")),
                                   new QuendaThemeCycleButton(QuendaAppearance::system)});
    auto *bar =
        new QuendaWindowTitleBar(titleBarButton(QStringLiteral("folder"), QStringLiteral("Sidebar")), strip, toolbar);
    // The bar's width is fixed at 620 pixels rather than set by the section's layout.
    bar->setFixedWidth(620);
    section->addWide(0, bar, QStringLiteral("title bar: leading, pipeline and toolbar areas"));

    auto *open = new QuendaButton(QStringLiteral("Open a frameless window"));
    open->setObjectName(QStringLiteral("openChromeWindow"));
    // Using the button as the context object ends the connection when the button is destroyed;
    // showDemo is static, so the lambda captures nothing.
    QObject::connect(open, &QAbstractButton::clicked, open, [] { GalleryChromeWindow::showDemo(); });
    section->addSample(1, 0, open, QStringLiteral("drag, double-click, resize"));
    section->addSample(1, 1, standardButtons(false, false), QStringLiteral("window buttons"));
    section->addSample(1, 2, standardButtons(true, false), QStringLiteral("hover"));
    section->addSample(1, 3, standardButtons(false, true), QStringLiteral("inactive or disabled"));

    auto *hover = titleBarButton(QStringLiteral("gearshape"), QStringLiteral("Settings"));
    galleryShowHover(hover);
    auto *down = titleBarButton(QStringLiteral("gearshape"), QStringLiteral("Settings"));
    // setDown gives the look of a held mouse button, while setPressed below is the button's own
    // pressed-in state; the samples show each separately and, for the last one, pressed together
    // with disabled.
    down->setDown(true);
    auto *pressed = titleBarButton(QStringLiteral("eye"), QStringLiteral("Preview"));
    pressed->setPressed(true);
    auto *disabled = titleBarButton(QStringLiteral("gearshape"), QStringLiteral("Settings"));
    disabled->setEnabled(false);
    auto *disabledPressed = titleBarButton(QStringLiteral("eye"), QStringLiteral("Preview"));
    disabledPressed->setPressed(true);
    disabledPressed->setEnabled(false);
    const QList<QPair<QWidget *, QString>> buttons = {
        {titleBarButton(QStringLiteral("gearshape"), QStringLiteral("Settings")), QStringLiteral("title-bar button")},
        {hover, QStringLiteral("hover")},
        {down, QStringLiteral("mouse down")},
        {pressed, QStringLiteral("pressed in")},
        {disabled, QStringLiteral("disabled")},
        {disabledPressed, QStringLiteral("disabled pressed")},
    };
    // Four samples per row, starting at row 2: i / 4 picks the row and i % 4 the column. For the
    // six buttons this gives row 2, columns 0 to 3, and row 3, columns 0 and 1; for example, i = 5
    // lands at row 3, column 1.
    for (int i = 0; i < buttons.size(); ++i)
        section->addSample(2 + i / 4, i % 4, buttons.at(i).first, buttons.at(i).second);

    // The theme buttons fill row 4 from column 0, one per appearance, each labelled with its raw
    // value.
    int column = 0;
    for (QuendaAppearance appearance : QuendaAppearances::allCases)
        section->addSample(4, column++, new QuendaThemeCycleButton(appearance),
                           QStringLiteral("theme: ") + QuendaAppearances::rawValue(appearance));
    return section;
}
