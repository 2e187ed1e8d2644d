/*
 * Forms the queue card. A stacked layout shows either the empty-queue view or the QueueList,
 * depending on whether the model has jobs. The widget paints the background and an inset card.
 * DropIndicator and CardOutline are children outside the layout, placed over the card in
 * resizeEvent and raised above the pages. A drag is accepted only when it carries local files. The
 * drop is refused while the model is busy; otherwise the files, with folders expanded, are queued
 * later through a queued call.
 */
#include "DropArea.h"

#include "AppSettings.h"
#include "CardOutline.h"
#include "DropIndicator.h"
#include "EmptyQueueView.h"
#include "L10n.h"
#include "PDFFolderContents.h"
#include "PDFProcessingViewModel.h"
#include "QueueList.h"

#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pagrex {

namespace {

constexpr int cardInset = 12;

// Null data, data without URLs, and non-local URLs all give an empty list, which refuses the drag.
QList<QUrl> droppedFiles(const QMimeData *data)
{
    QList<QUrl> files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            files.append(url);
    }
    return files;
}

} // namespace

DropArea::DropArea(PDFProcessingViewModel &model, AppSettings &settings, WorkspaceService &workspace,
                   int statusColumnWidth, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_settings(settings)
    , m_pages(new QStackedLayout)
    , m_empty(new EmptyQueueView(settings))
    , m_list(new QueueList(model, settings, workspace, statusColumnWidth))
    , m_indicator(new DropIndicator(settings, this))
    , m_outline(new CardOutline(QuendaTheme::background(), this))
{
    setObjectName(QStringLiteral("dropArea"));
    setAcceptDrops(true);
    m_pages->addWidget(m_empty);
    m_pages->addWidget(m_list);

    auto *layout = new QVBoxLayout(this);
    // One more point inside the card keeps the rows clear of its outline.
    layout->setContentsMargins(cardInset + 1, cardInset + 1, cardInset + 1, cardInset + 1);
    layout->addLayout(m_pages);
    m_indicator->hide();
    // Raised above the stacked pages, so the outline draws over the rows.
    m_outline->raise();

    connect(&model, &PDFProcessingViewModel::jobsChanged, this, &DropArea::refresh);
    connect(&settings, &AppSettings::languageChanged, this, &DropArea::refreshTexts);
    refresh();
    refreshTexts();
}

void DropArea::refresh()
{
    const bool empty = m_model.jobs().isEmpty();
    // The cast gives both branches of the conditional the same type.
    m_pages->setCurrentWidget(empty ? static_cast<QWidget *>(m_empty) : m_list);
    // The empty queue's invitation describes the area only while it is what the area shows.
    setAccessibleDescription(empty ? L10n::text(QStringLiteral("drop_description"), m_settings.language()) : QString());
}

void DropArea::refreshTexts()
{
    setAccessibleName(L10n::text(QStringLiteral("drop_title"), m_settings.language()));
    // The description also depends on the language, so refresh() runs again here.
    refresh();
}

void DropArea::setDropTargeted(bool targeted)
{
    m_isDropTargeted = targeted;
    m_indicator->setVisible(targeted);
    // Raised each time, so the indicator covers the list; the outline is raised after it and stays
    // on top.
    m_indicator->raise();
    m_outline->setEmphasized(targeted);
    m_outline->raise();
}

void DropArea::dragEnterEvent(QDragEnterEvent *event)
{
    // Drags with no local files are ignored, so the indicator never shows for them.
    if (droppedFiles(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    setDropTargeted(true);
}

void DropArea::dragMoveEvent(QDragMoveEvent *event)
{
    // Qt sends move events only after the enter event was accepted, so the file check already
    // happened.
    event->acceptProposedAction();
}

void DropArea::dragLeaveEvent(QDragLeaveEvent *)
{
    setDropTargeted(false);
}

void DropArea::dropEvent(QDropEvent *event)
{
    // The indicator clears whether the drop is then taken or refused.
    setDropTargeted(false);
    const QList<QUrl> files = droppedFiles(event->mimeData());
    // Refused while the model is busy, so a run's queue does not change under it.
    if (files.isEmpty() || m_model.isBusy()) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    // Answer the drop first, then hand the files over together, so that every file the model
    // rejects is named in one message instead of each message replacing the one before.
    QMetaObject::invokeMethod(
        this, [this, files] { m_model.enqueue(PDFFolderContents::expanded(files), m_settings.language()); },
        Qt::QueuedConnection);
    event->acceptProposedAction();
}

void DropArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The same 12-point inset as the card painted in paintEvent.
    const QRect card = rect().adjusted(cardInset, cardInset, -cardInset, -cardInset);
    m_indicator->setGeometry(card);
    m_outline->setGeometry(card);
}

void DropArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QuendaTheme::background().resolved(this));
    // The background fills the whole area; the card is drawn inset by 12 on every side.
    painter.fillRect(rect().adjusted(cardInset, cardInset, -cardInset, -cardInset), QuendaTheme::card().resolved(this));
}

} // namespace pagrex
