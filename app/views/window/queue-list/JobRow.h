#pragma once

#include "AppLanguage.h"
#include "FlattenJob.h"

#include <QWidget>

#include <optional>

class PagrexStatusTag;
class QuendaIconButton;
class QuendaText;

namespace pagrex {

class PDFProcessingViewModel;
class PageProgressBar;
class WorkspaceService;

// One queued file in the queue list: its name, pages and size, the written file's name once
// saved, the state tag with the page progress or the output size, and the show and remove
// buttons. The list reuses rows: setJob shows any job in place of the previous one. A failed
// job's tag takes the keyboard's focus and shows the failure as a tooltip; assistive technology
// reads the row as a list item named by its file.
class JobRow : public QWidget
{
    Q_OBJECT

public:
    JobRow(PDFProcessingViewModel &model, WorkspaceService &workspace, int statusColumnWidth,
           QWidget *parent = nullptr);

    // Shows `job`; `busy` disables the remove button. Cheap when nothing changed.
    void setJob(const FlattenJob &job, AppLanguage language, bool busy);
    const std::optional<FlattenJob> &job() const { return m_job; }
    // The list's keyboard cursor: the row the arrows and Delete act on, highlighted.
    bool isCurrent() const { return m_current; }
    void setCurrent(bool current);

    // The rows of a list share a few layouts; jobs of the same shape have the same height.
    static int shape(const FlattenJob &job);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refreshTexts(const FlattenJob &job, AppLanguage language);

    PDFProcessingViewModel &m_model;
    WorkspaceService &m_workspace;
    std::optional<FlattenJob> m_job;
    std::optional<AppLanguage> m_language;
    bool m_current = false;
    QuendaText *m_name;
    QuendaText *m_detail;
    QuendaText *m_outputName;
    PagrexStatusTag *m_tag;
    PageProgressBar *m_progress;
    QuendaText *m_outputSize;
    QuendaIconButton *m_showButton;
    QuendaIconButton *m_removeButton;
};

} // namespace pagrex
