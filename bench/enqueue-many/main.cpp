// Measures how long one enqueue(urls:language:) of many files takes until they are in the queue
// (they are inspected in the background), for three kinds of file: small generated PDFs, a real
// two-page form and a 352-page book (both from the shared corpus, reached through symbolic links so
// that every name is a distinct file).
//   enqueue-many [COUNT]          (default 300)
#include "DefaultsStore.h"
#include "FixtureFiles.h"
#include "PDFProcessingViewModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

using namespace pagrex;

namespace {

// Makes count files in folder with make(path) and returns their URLs.
template <typename Make> QList<QUrl> makeFiles(const QTemporaryDir &folder, const QString &stem, int count, Make make)
{
    QList<QUrl> urls;
    for (int index = 0; index < count; ++index) {
        const QString path = folder.filePath(QStringLiteral("%1-%2.pdf").arg(stem).arg(index, 4, 10, QLatin1Char('0')));
        make(path);
        urls << QUrl::fromLocalFile(path);
    }
    return urls;
}

void measure(const QString &label, const QList<QUrl> &urls, QSettings &defaults)
{
    PDFProcessingViewModel model(defaults);
    QElapsedTimer timer;
    timer.start();
    model.enqueue(urls, AppLanguage::english);
    // The files are inspected in the background; they are in the queue once it ends.
    while (model.isInspecting())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double milliseconds = double(timer.nsecsElapsed()) / 1e6;
    std::printf("%-26s %5lld files  %9.1f ms to add  %7.3f ms per file  %s\n", qPrintable(label),
                static_cast<long long>(model.jobs().size()), milliseconds, milliseconds / double(urls.size()),
                model.errorMessage() ? "REJECTIONS" : "");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    QTemporaryDir folder;
    auto defaults = DefaultsStore::open(folder.filePath(QStringLiteral("defaults.json")));

    const QList<QUrl> generated = makeFiles(folder, QStringLiteral("small"), count,
                                            [](const QString &path) { test::writeFixturePDF(path, 1, 200, 200); });
    auto linksTo = [&](const QString &stem, const QString &corpusFile) {
        return makeFiles(folder, stem, count, [&](const QString &path) {
            QFile::link(QStringLiteral(PAGREX_CORPUS_DIR "/") + corpusFile, path);
        });
    };
    const QList<QUrl> forms = linksTo(QStringLiteral("form"), QStringLiteral("09-prefilled_f1040-form.pdf"));
    const QList<QUrl> books = linksTo(QStringLiteral("book"), QStringLiteral("03-freeculture.pdf"));

    measure(QStringLiteral("generated 1-page PDFs"), generated, *defaults);
    measure(QStringLiteral("2-page form, 306 KB"), forms, *defaults);
    measure(QStringLiteral("352-page book, 2.6 MB"), books, *defaults);
    return 0;
}
