/*
 * Builds the gallery window: a painted header band with the title and a light/dark switch, a
 * hairline, and a scroll area holding three columns of sections. The language overlay is created
 * first because one section takes it, and it is raised last so it stays above the children added
 * after it. The switch starts from the application's current scheme and sets that scheme on every
 * selection. The window and the header paint their backgrounds from theme tokens resolved at paint
 * time.
 */
#include "GalleryWindow.h"

#include "GallerySections.h"

#include <QuendaAppDesignSystem/QuendaFont.h>
#include <QuendaAppDesignSystem/QuendaHairline.h>
#include <QuendaAppDesignSystem/QuendaLanguageMenuOverlay.h>
#include <QuendaAppDesignSystem/QuendaMetrics.h>
#include <QuendaAppDesignSystem/QuendaSegmentedControl.h>
#include <QuendaAppDesignSystem/QuendaText.h>
#include <QuendaAppDesignSystem/QuendaTheme.h>

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// A band painted with a token, like the application's toolbars.
class Band : public QWidget
{
public:
    explicit Band(const QuendaColor &color)
        : m_color(color)
    {}

protected:
    // Resolves the stored token against this widget at each paint.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_color.resolved(this)); }

private:
    QuendaColor m_color;
};

QVBoxLayout *column(const QList<QWidget *> &sections)
{
    auto *layout = new QVBoxLayout;
    layout->setSpacing(18);
    for (QWidget *section : sections)
        layout->addWidget(section);
    // The trailing stretch keeps the sections packed at the top when a column is shorter than its
    // neighbours.
    layout->addStretch(1);
    return layout;
}
} // namespace

GalleryWindow::GalleryWindow(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Quenda Gallery"));
    auto *content = new QWidget;
    // The overlay is parented to the window but kept out of every layout, so it can float over the
    // content.
    auto *overlay = new QuendaLanguageMenuOverlay(this);
    overlay->setChoices({
        {QStringLiteral("en"), QStringLiteral("English"), true, std::nullopt},
        {QStringLiteral("it"), QStringLiteral("Italiano"), true, std::nullopt},
        {QStringLiteral("de"), QStringLiteral("Deutsch"), false, QStringLiteral("Not translated yet")},
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeader());
    layout->addWidget(new QuendaHairline(false, QuendaTheme::line()));
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's size. The viewport and content do not fill themselves, so
    // the window's painted background shows through.
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    auto *contentLayout = new QHBoxLayout(content);
    contentLayout->setContentsMargins(16, 14, 16, 14);
    contentLayout->setSpacing(28);
    contentLayout->addWidget(makeColumns(overlay));
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);
    // Later children stack above earlier siblings, so without this call the header and scroll area
    // would cover the overlay.
    overlay->raise();
}

QWidget *GalleryWindow::makeHeader()
{
    auto *header = new Band(QuendaTheme::panel());
    header->setFixedHeight(QuendaMetrics::pageHeaderHeight);
    auto *title = new QuendaText(QStringLiteral("QuendaAppDesignSystem"));
    title->setFont(QuendaFont::system(15, 650));
    auto *subtitle = new QuendaText(QStringLiteral("Tokens, controls, containers, language picker and app views"));
    subtitle->setFont(QuendaFont::system(11, 400));
    subtitle->setColor(QuendaTheme::muted());
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(title);
    titles->addWidget(subtitle);

    // The switch's initial selection mirrors the scheme the application already uses.
    const bool dark = QuendaSchemeCenter::instance().applicationScheme() == QuendaColorScheme::dark;
    auto *scheme = new QuendaSegmentedControl(
        {{QStringLiteral("light"), QStringLiteral("Light"), QStringLiteral("sun.max"), std::nullopt},
         {QStringLiteral("dark"), QStringLiteral("Dark"), QStringLiteral("moon"), std::nullopt}},
        dark ? QStringLiteral("dark") : QStringLiteral("light"), false);
    scheme->setObjectName(QStringLiteral("schemeSwitch"));
    // Any value other than "dark" selects the light scheme.
    connect(scheme, &QuendaSegmentedControl::selectionChanged, this, [](const QVariant &value) {
        QuendaSchemeCenter::instance().setApplicationScheme(
            value.toString() == QLatin1String("dark") ? QuendaColorScheme::dark : QuendaColorScheme::light);
    });

    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->addLayout(titles);
    layout->addStretch(1);
    layout->addWidget(scheme);
    return header;
}

QWidget *GalleryWindow::makeColumns(QuendaLanguageMenuOverlay *overlay)
{
    auto *columns = new QWidget;
    auto *layout = new QHBoxLayout(columns);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(24);
    layout->addLayout(column({makeTokensSection(), makeFontsSection(), makeAppViewsSection()}));
    layout->addLayout(column({makeButtonsSection(), makeIconButtonsSection(), makeFormControlsSection()}));
    // Only the language-picker section receives the overlay.
    layout->addLayout(column({makeContainersSection(), makeLanguagePickerSection(overlay), makeChoiceRowsSection()}));
    return columns;
}

void GalleryWindow::paintEvent(QPaintEvent *)
{
    // Painting the theme's background here is what shows behind the unfilled scroll viewport and
    // content.
    QPainter(this).fillRect(rect(), QuendaTheme::background().resolved(this));
}
