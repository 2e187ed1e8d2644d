// queue-list: what a long queue costs the window. Queues COUNT one-page PDFs (default 1000) in
// the real window at 480 by 680, then times, on the main thread:
//   - one change of the queue as every run reports it (a page done: jobsChanged), averaged;
//   - painting the whole window while scrolling the list from top to bottom, per frame;
//   - adding the files and removing one (the list relayout with COUNT rows).
// Run headless: QT_QPA_PLATFORM=offscreen queue-list [COUNT]
#include "AppCoordinator.h"
#include "AppSettings.h"
#include "ContentView.h"
#include "DefaultsStore.h"
#include "FixtureFiles.h"
#include "JobRow.h"
#include "PDFProcessingViewModel.h"
#include "QueueList.h"
#include "RecordingServices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

using namespace pagrex;

namespace {

double milliseconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toUtf8());
    QApplication application(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;

    const auto defaults = DefaultsStore::open(folder.filePath(QStringLiteral("defaults.json")));
    PDFProcessingViewModel model(*defaults);
    AppCoordinator coordinator;
    test::RecordingWorkspace workspace;
    ContentView view(model, AppSettings::shared(), coordinator, workspace);
    view.resize(480, 680);
    view.show();
    QApplication::processEvents();

    QList<QUrl> files;
    for (int i = 0; i < count; ++i) {
        const QString file = folder.filePath(QStringLiteral("file-%1.pdf").arg(i, 5, 10, QLatin1Char('0')));
        test::writeFixturePDF(file, 1, 200, 200);
        files.append(QUrl::fromLocalFile(file));
    }

    QElapsedTimer timer;
    timer.start();
    model.enqueue(files, AppLanguage::english);
    while (model.isInspecting())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    const double enqueued = milliseconds(timer);

    constexpr int updates = 200;
    timer.restart();
    for (int i = 0; i < updates; ++i)
        emit model.jobsChanged();
    const double perUpdate = milliseconds(timer) / updates;

    auto *list = view.findChild<QueueList *>(QStringLiteral("queueList"));
    QScrollBar *bar = list->verticalScrollBar();
    int frames = 0;
    timer.restart();
    for (int y = 0; y <= bar->maximum(); y += 120, ++frames) {
        bar->setValue(y);
        view.repaint();
    }
    const double perFrame = milliseconds(timer) / std::max(frames, 1);

    timer.restart();
    model.remove(model.jobs().at(count / 2).id);
    QApplication::processEvents();
    const double removed = milliseconds(timer);

    const auto rows = list->findChildren<JobRow *>().size();
    std::printf("queued files: %d, row widgets alive: %lld\n", count, static_cast<long long>(rows));
    std::printf("enqueue (model inspection included): %.1f ms\n", enqueued);
    std::printf("one queue change (every run's page report): %.3f ms\n", perUpdate);
    std::printf("scrolling, whole window painted: %.2f ms per frame over %d frames\n", perFrame, frames);
    std::printf("remove one file: %.1f ms\n", removed);
    return 0;
}
