/*
 * Shows the model's jobs as a virtual list. reload() copies the jobs and builds m_offsets, a
 * running sum of row heights. Each height is measured once per row shape on a hidden JobRow and
 * then cached. layoutRows() sets the scroll range, finds by binary search the rows that touch the
 * viewport, and grows a pool of JobRow widgets to that count. It fills pool row i with job
 * first+i, places it, and hides the spare rows. The current row is stored as a job id, so it
 * survives reloads; keyboard handlers turn it into an index and back. Model changes, language,
 * font or style changes, resizes and scrolls all end in layoutRows().
 */
#include "QueueList.h"

#include "AppSettings.h"
#include "JobRow.h"
#include "L10n.h"
#include "PDFProcessingViewModel.h"
#include "QueueAccessibility.h"

#include <QuendaAppDesignSystem/accessibility/QuendaReadingOrder.h>
#include <QuendaAppDesignSystem/containers/QuendaScrollBar.h>
#include <QuendaAppDesignSystem/tokens/QuendaMetrics.h>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QScrollBar>

#include <algorithm>

namespace pagrex {

QueueList::QueueList(PDFProcessingViewModel &model, AppSettings &settings, WorkspaceService &workspace,
                     int statusColumnWidth, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_model(model)
    , m_settings(settings)
    , m_workspace(workspace)
    , m_statusColumnWidth(statusColumnWidth)
    , m_measure(new JobRow(model, workspace, statusColumnWidth))
{
    // Registered before any accessible interface for the list or its rows can be asked for.
    QueueAccessibility::install();
    setObjectName(QStringLiteral("queueList"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    // Each arrow step on the scroll bar moves the view by 20 pixels.
    verticalScrollBar()->setSingleStep(20);
    // The list fills the queue card: the bar runs along its right edge, clear of its corners.
    quendaScrollBar(verticalScrollBar(), QuendaMetrics::sectionRadius);
    // The measuring row lives outside any window and is never shown.
    m_measure->setParent(this);
    m_measure->hide();

    // Each of these changes can alter what rows show or how tall they are, so each one rebuilds
    // the offsets, not just the layout.
    for (auto signal : {&PDFProcessingViewModel::jobsChanged, &PDFProcessingViewModel::isEstimatingChanged,
                        &PDFProcessingViewModel::isProcessingChanged, &PDFProcessingViewModel::isInspectingChanged})
        connect(&model, signal, this, &QueueList::reload);
    connect(&settings, &AppSettings::languageChanged, this, [this] {
        // Cached heights were measured with the old language's texts, so they must be dropped
        // before reload() measures again.
        m_heightByShape.clear();
        refreshTexts();
        reload();
    });
    refreshTexts();
    reload();
}

void QueueList::refreshTexts()
{
    setAccessibleName(L10n::text(QStringLiteral("queue_list"), m_settings.language()));
}

QList<JobRow *> QueueList::rowsInView() const
{
    QList<JobRow *> shown;
    for (JobRow *row : m_rows) {
        // Spare pool rows are hidden by layoutRows() and fail this test. Pool order matches screen
        // order, because pool row i shows job first+i.
        if (row->isVisibleTo(viewport()))
            shown << row;
    }
    return shown;
}

int QueueList::currentIndex() const
{
    // With no current job, or one that is no longer in the queue, the result is -1.
    for (qsizetype i = 0; m_current && i < m_jobs.size(); ++i) {
        if (m_jobs.at(i).id == *m_current)
            return int(i);
    }
    return -1;
}

void QueueList::setCurrentIndex(int index)
{
    // Checked first: with no jobs, the clamp's upper bound would be -1, below its lower bound.
    if (m_jobs.isEmpty()) {
        m_current.reset();
    } else {
        // Out-of-range indexes are clamped. With 5 jobs, -1 becomes 0 and 7 becomes 4.
        m_current = m_jobs.at(std::clamp<int>(index, 0, int(m_jobs.size()) - 1)).id;
        scrollToJob(*m_current);
    }
    // Runs even when the scroll does not move, so the current mark follows the new id.
    layoutRows();
}

void QueueList::keyPressEvent(QKeyEvent *event)
{
    const int index = currentIndex();
    switch (event->key()) {
    // Up on the first row clamps back to 0. Down with no current row (-1) moves to row 0.
    case Qt::Key_Up: setCurrentIndex(index - 1); break;
    case Qt::Key_Down: setCurrentIndex(index + 1); break;
    case Qt::Key_Home: setCurrentIndex(0); break;
    case Qt::Key_End: setCurrentIndex(int(m_jobs.size()) - 1); break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        // The file after it becomes current, so that Delete can be pressed again.
        if (index >= 0 && !m_model.isBusy()) {
            // If the last file was removed, clamping in setCurrentIndex makes the new last file
            // current.
            m_current.reset();
            m_model.remove(m_jobs.at(index).id);
            setCurrentIndex(index);
        }
        break;
    // Returns without accepting, so the base class decides whether the key goes on to the parent.
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

void QueueList::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Keeps the current row if there is one, or else starts at the first row.
    setCurrentIndex(std::max(currentIndex(), 0));
}

void QueueList::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // Rows show as current only while the list has the focus, so they are laid out again to clear
    // the mark.
    layoutRows();
}

JobRow *QueueList::rowForJob(const QUuid &id) const
{
    for (JobRow *row : m_rows) {
        // Hidden pool rows can still hold an old job, so only rows visible in the viewport count.
        if (row->isVisibleTo(viewport()) && row->job() && row->job()->id == id)
            return row;
    }
    return nullptr;
}

void QueueList::scrollToJob(const QUuid &id)
{
    const auto found =
        std::find_if(m_jobs.cbegin(), m_jobs.cend(), [&id](const FlattenJob &job) { return job.id == id; });
    if (found == m_jobs.cend())
        return;
    const auto index = std::size_t(found - m_jobs.cbegin());
    QScrollBar *bar = verticalScrollBar();
    // m_offsets holds one more entry than there are jobs, so index + 1 is valid. For a row from
    // 300 to 360 in a 200-high view at value 0, the bottom 360 lies past 200, so the value becomes
    // 160. A row already in full view leaves the value alone.
    if (m_offsets[index] < bar->value())
        bar->setValue(m_offsets[index]);
    else if (m_offsets[index + 1] > bar->value() + viewport()->height())
        bar->setValue(m_offsets[index + 1] - viewport()->height());
}

void QueueList::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    layoutRows();
}

// The deltas are ignored: rows are placed from the scroll bar's value, not moved by an offset.
void QueueList::scrollContentsBy(int, int)
{
    layoutRows();
}

bool QueueList::viewportEvent(QEvent *event)
{
    // Rows are laid out by hand; a font or style change alters their heights.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_heightByShape.clear();
        reload();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void QueueList::reload()
{
    m_jobs = m_model.jobs();
    // With n jobs there are n + 1 entries. For heights 40 and 60, the offsets are 0, 40, 100.
    m_offsets.assign(std::size_t(m_jobs.size()) + 1, 0);
    for (qsizetype i = 0; i < m_jobs.size(); ++i)
        m_offsets[std::size_t(i) + 1] = m_offsets[std::size_t(i)] + rowHeight(m_jobs.at(i));
    layoutRows();
}

int QueueList::rowHeight(const FlattenJob &job)
{
    // Rows of the same shape share one height, so each shape is measured only once until the cache
    // is cleared.
    const int shape = JobRow::shape(job);
    const auto cached = m_heightByShape.constFind(shape);
    if (cached != m_heightByShape.cend())
        return *cached;
    m_measure->setJob(job, m_settings.language(), false);
    // Never shown, so nothing else brings its layout up to date.
    m_measure->layout()->invalidate();
    m_measure->layout()->activate();
    // Read only after the layout is activated, so it reflects the texts just set.
    const int height = m_measure->sizeHint().height();
    m_heightByShape.insert(shape, height);
    return height;
}

int QueueList::firstRowBelow(int y) const
{
    // The first row whose bottom lies below y.
    const auto bottom = std::upper_bound(m_offsets.cbegin() + 1, m_offsets.cend(), y);
    return int(bottom - (m_offsets.cbegin() + 1));
}

void QueueList::layoutRows()
{
    QScrollBar *bar = verticalScrollBar();
    const int viewHeight = viewport()->height();
    bar->setPageStep(viewHeight);
    // The upper bound is held at zero or more, so a list shorter than the view gets the range
    // 0..0.
    bar->setRange(0, std::max(0, contentHeight() - viewHeight));

    const int top = bar->value();
    const int first = firstRowBelow(top);
    // The +1 takes in the row cut off at the bottom; the min keeps the end within the jobs. With
    // offsets 0, 40, 100, 160 and a 100-high view at 0, first is 0 and end is 3.
    const int end = std::min<int>(int(m_jobs.size()), firstRowBelow(top + viewHeight) + 1);
    const int needed = std::max(0, end - first);
    const bool growing = int(m_rows.size()) < needed;
    // The pool only grows; rows beyond the need are hidden, not deleted.
    while (int(m_rows.size()) < needed)
        m_rows.push_back(new JobRow(m_model, m_workspace, m_statusColumnWidth, viewport()));
    // New rows join the Tab chain at its end: put their controls back after the list.
    if (growing)
        quendaReadingOrder(this);

    const AppLanguage language = m_settings.language();
    const bool busy = m_model.isBusy();
    const bool focused = hasFocus();
    QWidget *focusedControl = QApplication::focusWidget();
    for (int i = 0; i < int(m_rows.size()); ++i) {
        JobRow *row = m_rows[std::size_t(i)];
        const int index = first + i;
        // A control of a row that is to show another file, or none, hands the focus to the
        // list rather than let it pass on to whatever control comes next.
        const bool leaving = i >= needed || !row->job() || row->job()->id != m_jobs.at(index).id;
        if (leaving && focusedControl && row->isAncestorOf(focusedControl)) {
            // The focus moves to the job now in that slot, or to the last job when the slot lies
            // past the end.
            if (!m_jobs.isEmpty())
                m_current = m_jobs.at(std::min<int>(index, int(m_jobs.size()) - 1)).id;
            setFocus(Qt::OtherFocusReason);
            // Cleared so that only one row hands the focus back.
            focusedControl = nullptr;
        }
        if (i >= needed) {
            // A hidden row drops its current mark, so it cannot linger for the next job it shows.
            row->setCurrent(false);
            row->hide();
            continue;
        }
        row->setJob(m_jobs.at(index), language, busy);
        row->setCurrent(focused && m_current == m_jobs.at(index).id);
        // The top is the row's offset minus the scroll value; the height is the gap between its
        // offset and the next.
        row->setGeometry(0, m_offsets[std::size_t(index)] - top, viewport()->width(),
                         m_offsets[std::size_t(index) + 1] - m_offsets[std::size_t(index)]);
        row->show();
    }
}

} // namespace pagrex
