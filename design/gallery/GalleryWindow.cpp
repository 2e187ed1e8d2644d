/*
 * Builds the gallery's main window: a fixed-height header with title text and two segmented
 * controls, a hairline, and a stacked widget holding two scrollable pages of section columns. The
 * page control's values are the integers of the Page enum, and its connected lambda passes the
 * value straight to the stack as an index, so pages must be added to the stack in enum order. The
 * scheme control writes its choice to the application-wide scheme center. The window paints its
 * own background, and the pages leave theirs unfilled so that background shows through.
 */
#include "GalleryWindow.h"

#include "GallerySections.h"
#include "GallerySurface.h"

#include <QuendaAppDesignSystem/form-controls/QuendaSegmentedControl.h>
#include <QuendaAppDesignSystem/language-picker/QuendaLanguageMenuOverlay.h>
#include <QuendaAppDesignSystem/painting/QuendaHairline.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaMetrics.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// A page of the gallery: its columns in a scroll area over the window's background.
QScrollArea *page(QWidget *columns)
{
    // Left unfilled, like the scroll viewport below, so the colour painted by
    // GalleryWindow::paintEvent is what shows behind the sections.
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *contentLayout = new QHBoxLayout(content);
    contentLayout->setContentsMargins(16, 14, 16, 14);
    contentLayout->setSpacing(28);
    contentLayout->addWidget(columns);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // A resizable widget is stretched to the viewport's width; scroll bars appear only when the
    // columns need more room than the viewport has.
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    return scroll;
}

// Sections are stacked 18 pixels apart, and the closing stretch takes any extra height so they
// keep their natural heights at the top of a tall column. The layout has no parent until the
// caller adds it with addLayout.
QVBoxLayout *column(const QList<QWidget *> &sections)
{
    auto *layout = new QVBoxLayout;
    layout->setSpacing(18);
    for (QWidget *section : sections)
        layout->addWidget(section);
    layout->addStretch(1);
    return layout;
}
} // namespace

GalleryWindow::GalleryWindow(QWidget *parent)
    : QWidget(parent)
    , m_pages(new QStackedWidget)
{
    setWindowTitle(QStringLiteral("Quenda Gallery"));
    // Created as the window's first child and handed to the language picker section; see the
    // raise() at the end of the constructor.
    auto *overlay = new QuendaLanguageMenuOverlay(this);
    overlay->setChoices({
        {QStringLiteral("en"), QStringLiteral("English"), true, std::nullopt},
        {QStringLiteral("it"), QStringLiteral("Italiano"), true, std::nullopt},
        {QStringLiteral("de"), QStringLiteral("Deutsch"), false, QStringLiteral("Not translated yet")},
    });

    // Zero margins and spacing let the header, hairline and pages run edge to edge.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeader());
    layout->addWidget(new QuendaHairline(false, QuendaTheme::line()));
    // Index 0 is Page::components and index 1 is Page::further, matching the values given to the
    // page switch.
    m_pages->addWidget(page(makeColumns(overlay)));
    m_pages->addWidget(page(makeFurtherColumns()));
    // Stretch 1 gives the pages all the height the fixed-height header leaves.
    layout->addWidget(m_pages, 1);
    // The layout's widgets become children after the overlay and would otherwise stack above it.
    overlay->raise();
}

void GalleryWindow::setPage(Page page)
{
    // Changes only the switch's selection; the stack follows through the selectionChanged
    // connection made in makeHeader, so the two stay in step.
    m_pageSwitch->setSelection(int(page));
}

QWidget *GalleryWindow::makeHeader()
{
    auto *header = new GallerySurface(QuendaTheme::panel());
    header->setFixedHeight(QuendaMetrics::pageHeaderHeight);
    auto *title = new QuendaText(QStringLiteral("QuendaAppDesignSystem"));
    title->setFont(QuendaFont::system(15, 650));
    auto *subtitle = new QuendaText(
        QStringLiteral("Tokens, controls, containers, language picker, window chrome, tabs, panels, boxes"));
    subtitle->setFont(QuendaFont::system(11, 400));
    subtitle->setColor(QuendaTheme::muted());
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(title);
    titles->addWidget(subtitle);

    // main sets the scheme before building the window, so the switch starts on the scheme actually
    // in use.
    const bool dark = QuendaSchemeCenter::instance().applicationScheme() == QuendaColorScheme::dark;
    auto *scheme = new QuendaSegmentedControl(
        {{QStringLiteral("light"), QStringLiteral("Light"), QStringLiteral("sun.max"), std::nullopt},
         {QStringLiteral("dark"), QStringLiteral("Dark"), QStringLiteral("moon"), std::nullopt}},
        dark ? QStringLiteral("dark") : QStringLiteral("light"), false);
    scheme->setObjectName(QStringLiteral("schemeSwitch"));
    // The lambda captures nothing and changes the scheme for the whole application, not just this
    // window.
    connect(scheme, &QuendaSegmentedControl::selectionChanged, this, [](const QVariant &value) {
        QuendaSchemeCenter::instance().setApplicationScheme(
            value.toString() == QLatin1String("dark") ? QuendaColorScheme::dark : QuendaColorScheme::light);
    });

    // Assigned here rather than in the constructor's initializer list, so setPage relies on
    // makeHeader having run, which the constructor ensures.
    m_pageSwitch = new QuendaSegmentedControl(
        {{int(Page::components), QStringLiteral("Components"), std::nullopt, std::nullopt},
         {int(Page::further), QStringLiteral("Chrome, tabs, panels, boxes"), std::nullopt, std::nullopt}},
        int(Page::components), false);
    m_pageSwitch->setObjectName(QStringLiteral("pageSwitch"));
    // The value is a Page integer, used directly as the stack index.
    connect(m_pageSwitch, &QuendaSegmentedControl::selectionChanged, this,
            [this](const QVariant &value) { m_pages->setCurrentIndex(value.toInt()); });

    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->addLayout(titles);
    // The stretch pushes both switches to the header's right edge, with 12 pixels between them.
    layout->addStretch(1);
    layout->addWidget(m_pageSwitch);
    layout->addSpacing(12);
    layout->addWidget(scheme);
    return header;
}

QWidget *GalleryWindow::makeColumns(QuendaLanguageMenuOverlay *overlay)
{
    auto *columns = new QWidget;
    auto *layout = new QHBoxLayout(columns);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(24);
    // Three columns on the first page; only the language picker section receives the overlay.
    layout->addLayout(column({makeTokensSection(), makeFontsSection()}));
    layout->addLayout(column({makeButtonsSection(), makeIconButtonsSection(), makeFormControlsSection()}));
    layout->addLayout(column({makeContainersSection(), makeLanguagePickerSection(overlay)}));
    return columns;
}

QWidget *GalleryWindow::makeFurtherColumns()
{
    auto *columns = new QWidget;
    auto *layout = new QHBoxLayout(columns);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(24);
    layout->addLayout(column({makeWindowChromeSection(), makePipelineTabsSection(), makeResizablePanelsSection()}));
    layout->addLayout(column({makeBoxesSection(), makeTilesSection()}));
    return columns;
}

void GalleryWindow::paintEvent(QPaintEvent *)
{
    // The whole rect is filled on each paint, using the theme background resolved for this widget.
    QPainter(this).fillRect(rect(), QuendaTheme::background().resolved(this));
}
