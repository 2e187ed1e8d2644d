#pragma once

#include "PDFProcessingViewModel.h"

#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace pagrex::test {

// A temporary folder for fixture files and a defaults store of its own.
class Fixtures
{
public:
    Fixtures();

    QString path(const QString &name) const;
    QUrl url(const QString &name) const { return QUrl::fromLocalFile(path(name)); }
    // Writes a valid PDF and returns its URL.
    QUrl writePDF(const QString &name, int pageCount, int width = 200, int height = 200) const;
    // Writes any bytes, for files that are not PDFs.
    QUrl writeFile(const QString &name, const QByteArray &bytes) const;
    // Writes a PDF encrypted with an owner password only, and returns its URL.
    QUrl writeEncryptedPDF(const QString &name) const;
    // Every name in the folder, hidden ones included.
    QStringList fileNames() const;

    QSettings &defaults() { return *m_defaults; }
    // A new store over the same file, as a restarted application would open it.
    std::unique_ptr<QSettings> reopenDefaults() const;

private:
    QTemporaryDir m_folder;
    std::unique_ptr<QSettings> m_defaults;
};

// The job in model's queue whose source has the given file name; asserts that it exists.
const FlattenJob &jobNamed(const PDFProcessingViewModel &model, const QString &fileName);

// Enqueues the files and waits, the event loop running, until their inspection has ended;
// false when it has not within a minute.
[[nodiscard]] bool enqueueAndWait(PDFProcessingViewModel &model, const QList<QUrl> &urls, AppLanguage language);

// Delivers the updates already posted to the main thread.
void deliverPostedUpdates();

} // namespace pagrex::test
