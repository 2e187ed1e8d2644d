#include "ModelTestSupport.h"

#include "DefaultsStore.h"
#include "FixturePDF.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace pagrex::test {

Fixtures::Fixtures()
    : m_defaults(DefaultsStore::open(path(QStringLiteral("defaults.json"))))
{}

QString Fixtures::path(const QString &name) const
{
    return m_folder.filePath(name);
}

QUrl Fixtures::writePDF(const QString &name, int pageCount, int width, int height) const
{
    return writeFile(name, fixturePDF(pageCount, width, height));
}

QUrl Fixtures::writeFile(const QString &name, const QByteArray &bytes) const
{
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(name));
    return url(name);
}

QUrl Fixtures::encryptedPDF()
{
    return QUrl::fromLocalFile(QStringLiteral(PAGREX_CORPUS_DIR "/17-bug900822-owner-pw.pdf"));
}

QStringList Fixtures::fileNames() const
{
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
        if (QString::fromStdString(job.sourceURL.filename().string()) == fileName)
            return job;
    }
    qFatal("no job for %s", qPrintable(fileName));
}

void deliverPostedUpdates()
{
    QCoreApplication::sendPostedEvents();
}

namespace {

std::map<QString, TestFactory> &registry()
{
    static std::map<QString, TestFactory> tests;
    return tests;
}

} // namespace

bool registerTest(const char *name, TestFactory factory)
{
    registry()[QString::fromLatin1(name)] = std::move(factory);
    return true;
}

const std::map<QString, TestFactory> &registeredTests()
{
    return registry();
}

} // namespace pagrex::test
