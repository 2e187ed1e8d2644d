/*
 * Builds the queue page as one vertical column with no margins or spacing, so the hairlines alone
 * separate the bands. Only the two toolbars are kept as members, for the header's accessors. The
 * queue area, the footer and the hairlines are reached only through the layout's widget tree.
 */
#include "QueuePage.h"

#include "QueueArea.h"
#include "QueueFooter.h"
#include "QueueToolbar.h"
#include "WindowToolbar.h"

#include <QuendaAppDesignSystem/painting/QuendaFocusRing.h>
#include <QuendaAppDesignSystem/painting/QuendaHairline.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QVBoxLayout>

namespace pagrex {

QueuePage::QueuePage(PDFProcessingViewModel &model, AppSettings &settings, AppCoordinator &coordinator,
                     WorkspaceService &workspace, int statusColumnWidth, QWidget *parent)
    : QWidget(parent)
    , m_toolbar(new WindowToolbar(settings, coordinator))
    , m_queueToolbar(new QueueToolbar(model, settings))
{
    setObjectName(QStringLiteral("queuePage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(new QuendaHairline(false, QuendaTheme::line()));
    layout->addWidget(m_queueToolbar);
    layout->addWidget(new QuendaHairline(false, QuendaTheme::line()));
    // Stretch factor 1 is given only to the queue area, so it absorbs every height change of the
    // window.
    layout->addWidget(new QueueArea(model, settings, workspace, statusColumnWidth), 1);
    layout->addWidget(new QuendaHairline(false, QuendaTheme::line()));
    layout->addWidget(new QueueFooter(model, settings));
    // Called last, once every band has been added under this page.
    quendaFocusRings(this);
}

} // namespace pagrex
