#pragma once

#include "PDFFileChooser.h"
#include "WorkspaceService.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <utility>

namespace pagrex::test {

// The desktop services as the model's users see them, played: records what it is asked and
// opens nothing.
class RecordingWorkspace : public WorkspaceService
{
public:
    void revealFile(const QString &path) override { revealed << path; }
    void openURL(const QUrl &url) override { opened << url; }

    QStringList revealed;
    QList<QUrl> opened;
};

// The open panel, played: records each confirm button's title and answers with the files set
// beforehand, once; none otherwise.
class RecordingChooser : public PDFFileChooser
{
public:
    QList<QUrl> choosePDFs(const QString &confirmButtonTitle) override
    {
        titles << confirmButtonTitle;
        return std::exchange(nextAnswer, {});
    }

    QStringList titles;
    QList<QUrl> nextAnswer;
};

} // namespace pagrex::test
