/*
 * Stacks the column captions, a hairline under them and the drop area in one margin-free column.
 * refresh hides the captions and their hairline whenever the model's job list is empty. It runs
 * once at construction and again on every jobsChanged, so the band always follows the list.
 */
#include "QueueArea.h"

#include "DropArea.h"
#include "PDFProcessingViewModel.h"
#include "QueueColumnLabels.h"

#include <QuendaAppDesignSystem/painting/QuendaHairline.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QVBoxLayout>

namespace pagrex {

QueueArea::QueueArea(PDFProcessingViewModel &model, AppSettings &settings, WorkspaceService &workspace,
                     int statusColumnWidth, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_labels(new QueueColumnLabels(settings, statusColumnWidth))
    , m_labelsHairline(new QuendaHairline(false, QuendaTheme::line()))
{
    setObjectName(QStringLiteral("queueArea"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_labels);
    layout->addWidget(m_labelsHairline);
    // Stretch factor 1 gives the drop area all the spare height, while the captions and hairline
    // keep their natural size.
    layout->addWidget(new DropArea(model, settings, workspace, statusColumnWidth), 1);

    connect(&model, &PDFProcessingViewModel::jobsChanged, this, &QueueArea::refresh);
    refresh();
}

void QueueArea::refresh()
{
    const bool hasJobs = !m_model.jobs().isEmpty();
    m_labels->setVisible(hasJobs);
    m_labelsHairline->setVisible(hasJobs);
}

} // namespace pagrex
