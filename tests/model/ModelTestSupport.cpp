/*
 * Gives each test a temporary folder for its fixture files, with a defaults store in defaults.json
 * inside it, so tests share no settings. Fixture writers return URLs ready to enqueue;
 * enqueueAndWait runs the event loop until inspection ends, and deliverPostedUpdates hands posted
 * run updates to the model.
 */
#include "ModelTestSupport.h"

#include "DefaultsStore.h"
#include "FilePathText.h"
#include "FixtureFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

namespace pagrex::test {

// path() reads m_folder, which is declared before m_defaults and so already exists here.
Fixtures::Fixtures()
    : m_defaults(DefaultsStore::open(path(QStringLiteral("defaults.json"))))
{}

QString Fixtures::path(const QString &name) const
{
    return m_folder.filePath(name);
}

QUrl Fixtures::writePDF(const QString &name, int pageCount, int width, int height) const
{
    writeFixturePDF(path(name), pageCount, width, height);
    return url(name);
}

QUrl Fixtures::writeFile(const QString &name, const QByteArray &bytes) const
{
    writeFixtureFile(path(name), bytes);
    return url(name);
}

QUrl Fixtures::writeEncryptedPDF(const QString &name) const
{
    writeEncryptedFixturePDF(path(name));
    return url(name);
}

QStringList Fixtures::fileNames() const
{
    // Hidden files are listed too; the store's file and its lock are removed so only fixture and
    // output files are compared.
    QStringList names = QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral("defaults.json"));
    names.removeAll(QStringLiteral("defaults.json.lock"));
    return names;
}

std::unique_ptr<QSettings> Fixtures::reopenDefaults() const
{
    return DefaultsStore::open(path(QStringLiteral("defaults.json")));
}

const FlattenJob &jobNamed(const PDFProcessingViewModel &model, const QString &fileName)
{
    for (const FlattenJob &job : model.jobs()) {
        if (FilePathText::text(job.sourcePath.filename()) == fileName)
            return job;
    }
    // qFatal aborts the test, so no reference is returned for a missing name.
    qFatal("no job for %s", qPrintable(fileName));
}

bool enqueueAndWait(PDFProcessingViewModel &model, const QList<QUrl> &urls, AppLanguage language)
{
    model.enqueue(urls, language);
    return QTest::qWaitFor([&model] { return !model.isInspecting(); }, 60000);
}

void deliverPostedUpdates()
{
    QCoreApplication::sendPostedEvents();
}

} // namespace pagrex::test
