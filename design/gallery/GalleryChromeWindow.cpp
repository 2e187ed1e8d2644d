/*
 * Builds a frameless demo window: a title bar holding a pipeline tab strip and a toolbar with a
 * search button and a theme cycle button, and below it a resizable "Sources" sidebar, a vertical
 * hairline and a content area. The helpers sidebar and body each return a widget with no parent,
 * which the constructor places into layouts under the window. The theme button's choice is applied
 * to this window alone through the scheme centre, and paintEvent fills the window with the
 * background token resolved for it, so the fill follows that scheme. showDemo keeps at most one
 * live instance through a static QPointer.
 */
#include "GalleryChromeWindow.h"

#include "GalleryPanelStore.h"
#include "GalleryTabsModel.h"

#include <QuendaAppDesignSystem/boxes/QuendaEmptyState.h>
#include <QuendaAppDesignSystem/boxes/QuendaInfoBox.h>
#include <QuendaAppDesignSystem/boxes/QuendaStatTile.h>
#include <QuendaAppDesignSystem/boxes/QuendaSubcard.h>
#include <QuendaAppDesignSystem/painting/QuendaHairline.h>
#include <QuendaAppDesignSystem/panels/QuendaPersistentPanel.h>
#include <QuendaAppDesignSystem/pipeline-tabs/QuendaPipelineTabs.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaSymbolImage.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaDesignPreferenceKey.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>
#include <QuendaAppDesignSystem/window-chrome/QuendaThemeCycleButton.h>
#include <QuendaAppDesignSystem/window-chrome/QuendaTitleBarIconButton.h>
#include <QuendaAppDesignSystem/window-chrome/QuendaTitleBarToolbar.h>
#include <QuendaAppDesignSystem/window-chrome/QuendaWindowChromeConfigurator.h>
#include <QuendaAppDesignSystem/window-chrome/QuendaWindowTitleBar.h>

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {
// Sidebar content: the hint text gets its own wrapper with 8 top and 10 bottom margins before it
// goes into the "Sources" subcard, and the trailing stretch keeps the card at the top when the
// panel is taller than its content.
QWidget *sidebar()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    auto *text =
        new QuendaText(QStringLiteral("Drag this panel's right edge, or focus it with Tab and use the arrows."));
    text->setWrapping(true);
    text->setFont(QuendaFont::system(12, 400));
    text->setColor(QuendaTheme::muted());
    auto *padded = new QWidget;
    auto *paddedLayout = new QVBoxLayout(padded);
    paddedLayout->setContentsMargins(0, 8, 0, 10);
    paddedLayout->addWidget(text);
    layout->addWidget(new QuendaSubcard(QStringLiteral("Sources"), QStringLiteral("folder"), padded));
    layout->addStretch(1);
    return content;
}

// Content area: two stat tiles side by side, then an info box and an empty state, stacked from the
// top by the final stretch.
QWidget *body()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(10);
    tiles->addWidget(new QuendaStatTile(QStringLiteral("128"), QStringLiteral("Pages"), QStringLiteral("doc")));
    tiles->addWidget(new QuendaStatTile(QStringLiteral("4.2 MB"), QStringLiteral("Output"), QStringLiteral("folder")));
    layout->addLayout(tiles);
    auto *hint = new QuendaText(QStringLiteral("Double-click empty title-bar space: the desktop's setting decides "
                                               "what happens. Drag it to move the window."));
    hint->setWrapping(true);
    layout->addWidget(new QuendaInfoBox(QuendaTone::information, QStringLiteral("info.circle"), hint));
    layout->addWidget(new QuendaEmptyState(QStringLiteral("Nothing queued in this step")));
    layout->addStretch(1);
    return content;
}
} // namespace

GalleryChromeWindow::GalleryChromeWindow(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Quenda Window Chrome"));
    setObjectName(QStringLiteral("galleryChromeWindow"));
    setMinimumSize(520, 360);

    // mid(0, 4) takes the model's first four tabs (import, review, pages, notes), with "import"
    // selected at the start; galleryOwnTabs then answers the strip's close and move requests.
    auto *strip = new QuendaPipelineTabs(galleryPipelineTabs().mid(0, 4), QStringLiteral("import"));
    galleryOwnTabs(strip);
    // Starts at the system appearance. Each change maps the appearance to a colour scheme and sets
    // it for this window only; the connection uses this as its context, so it ends with the
    // window.
    auto *theme = new QuendaThemeCycleButton(QuendaAppearance::system);
    connect(theme, &QuendaThemeCycleButton::appearanceChanged, this, [this](QuendaAppearance appearance) {
        QuendaSchemeCenter::instance().setWindowScheme(this, QuendaAppearances::colorScheme(appearance));
    });
    auto *search = new QuendaTitleBarIconButton(
        QStringLiteral("Search"), new QuendaSymbolImage(QStringLiteral("magnifyingglass"), 16, QSize(19, 19)));
    auto *titleBar = new QuendaWindowTitleBar(strip, new QuendaTitleBarToolbar({search, theme}));

    // The width is stored in the gallery's panel store under a key built from "QuendaGallery" and
    // "chromeSidebar", kept apart from the "Files" and "Inspector" panels of the panels section.
    auto *panel = new QuendaPersistentPanel(
        QuendaDesignPreferenceKey::panelWidth(QStringLiteral("QuendaGallery"), QStringLiteral("chromeSidebar")),
        QuendaPanelWidth(180, 220, 360), QuendaPanelEdge::trailing, QStringLiteral("Sources"), galleryPanelStore(),
        sidebar());
    // Zero spacing puts the hairline flush against the panel and the content; stretch 1 gives all
    // spare width to the content, so the panel keeps its own width.
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(panel);
    row->addWidget(new QuendaHairline(true, QuendaTheme::line()));
    row->addWidget(body(), 1);

    // Zero margins and spacing let the title bar span the full window width and sit directly on
    // the row below it.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBar);
    layout->addLayout(row, 1);
    // Created last, once the title bar and layouts are in place, with the window as its only
    // argument; it is not kept in a variable.
    new QuendaWindowChromeConfigurator(this);
}

// The QPointer becomes null when the window is deleted, and WA_DeleteOnClose deletes it on close,
// so the next call builds a fresh 760 by 480 window. While the window is open, each call only
// shows, raises and activates the existing one.
void GalleryChromeWindow::showDemo()
{
    static QPointer<GalleryChromeWindow> window;
    if (!window) {
        window = new GalleryChromeWindow;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->resize(760, 480);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void GalleryChromeWindow::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QuendaTheme::background().resolved(this));
}
