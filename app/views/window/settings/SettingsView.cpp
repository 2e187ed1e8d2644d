/*
 * Assembles the settings page: the header, a hairline, then the three settings cards stacked in a
 * scroll area that takes the remaining height. Each card is given only the services it is built
 * with. The view keeps no references of its own, so it holds no state once constructed.
 */
#include "SettingsView.h"

#include "AboutSettingsCard.h"
#include "GeneralSettingsCard.h"
#include "OutputSettingsCard.h"
#include "SettingsHeader.h"

#include <QuendaAppDesignSystem/containers/QuendaScrollBar.h>
#include <QuendaAppDesignSystem/painting/QuendaFocusRing.h>
#include <QuendaAppDesignSystem/painting/QuendaHairline.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace pagrex {

SettingsView::SettingsView(PDFProcessingViewModel &model, AppSettings &settings, AppCoordinator &coordinator,
                           WorkspaceService &workspace, QWidget *parent)
    : FilledBand(QuendaTheme::background(), parent)
{
    setObjectName(QStringLiteral("settingsView"));

    auto *cards = new FilledBand(QuendaTheme::background());
    auto *cardsLayout = new QVBoxLayout(cards);
    cardsLayout->setContentsMargins(12, 12, 12, 12);
    cardsLayout->setSpacing(12);
    cardsLayout->addWidget(new GeneralSettingsCard(settings));
    cardsLayout->addWidget(new OutputSettingsCard(model, settings));
    cardsLayout->addWidget(new AboutSettingsCard(settings, workspace));
    // The stretch keeps the cards at the top when the page is taller than they are.
    cardsLayout->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("settingsScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // A resizable widget makes the cards take the viewport's width, which with the horizontal bar
    // off is all the width there is.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidget(cards);
    // Tab goes from control to control, each scrolled into view; the area itself is no stop.
    scroll->setFocusPolicy(Qt::NoFocus);
    quendaScrollBar(scroll->verticalScrollBar(), 0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new SettingsHeader(settings, coordinator));
    layout->addWidget(new QuendaHairline(false, QuendaTheme::line()));
    layout->addWidget(scroll, 1);
    // Called once every child exists, over the whole page.
    quendaFocusRings(this);
}

} // namespace pagrex
