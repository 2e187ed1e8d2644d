// Shows the queue window in one prepared scene and saves a picture of the screen, for looking
// at the window as a user would (run it under Xvfb):
//   PagrexWindowPreview SCENE LANGUAGE APPEARANCE OUTPUT.png
// SCENE: empty, mixed (saved, failed, ready and running files), quality (the popover),
// language (the menu), drop (files dragged over the queue), alert (files refused), focus (the
// keyboard on a button), failure (the keyboard on a failed file's tag, its reason shown),
// settings (searchable text on), suffix (the settings page with a suffix the engine would
// refuse), recognition (the list of recognition languages open on the settings page), or views
// (not the window: the board of the small views, ViewsBoard.h); LANGUAGE:
// en or it; APPEARANCE: light or dark. With "--serve" in place of OUTPUT.png it takes no
// picture: it prints "ready" once the scene is set and keeps the window open until its standard
// input closes (for assistive technology to read it); a mixed queue's running file is then long
// enough to be still running.
#include "AppCoordinator.h"
#include "AppSettings.h"
#include "ContentView.h"
#include "DefaultsStore.h"
#include "FixtureFiles.h"
#include "PDFProcessingViewModel.h"
#include "RecordingServices.h"
#include "ViewsBoard.h"

#include <QuendaAppDesignSystem/form-controls/QuendaField.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/tokens/QuendaColorScheme.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QScreen>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>

#include <unistd.h>

using namespace pagrex;

namespace {

QUrl write(const QTemporaryDir &folder, const QString &name, int pages, int size)
{
    test::writeFixturePDF(folder.filePath(name), pages, size, size);
    return QUrl::fromLocalFile(folder.filePath(name));
}

bool waitIdle(PDFProcessingViewModel &model)
{
    return QTest::qWaitFor([&model] { return !model.isBusy(); }, 120000);
}

// Adds the files and waits until they are inspected, as a user does before the next step.
void enqueue(PDFProcessingViewModel &model, const QList<QUrl> &files, AppLanguage language)
{
    model.enqueue(files, language);
    if (!waitIdle(model))
        qFatal("the added files were never inspected");
}

// A saved file and a failed one.
void prepareFinishedQueue(PDFProcessingViewModel &model, const QTemporaryDir &folder, AppLanguage language)
{
    enqueue(model, {write(folder, "Annual-Report-2025.pdf", 12, 600), write(folder, "Signed-Contract.pdf", 3, 600)},
            language);
    QFile::remove(folder.filePath("Signed-Contract.pdf"));
    model.flattenAll(language);
    if (!waitIdle(model))
        qFatal("the first run never ended");
}

// A saved file, a failed one, one being flattened (of `runningPages` pages) and one waiting.
void prepareMixedQueue(PDFProcessingViewModel &model, const QTemporaryDir &folder, AppLanguage language,
                       int runningPages)
{
    prepareFinishedQueue(model, folder, language);
    model.setQuality(QualityPreset::high);
    enqueue(model,
            {write(folder, "Spring-Brochure.pdf", runningPages, 1000), write(folder, "Invoice-0042.pdf", 2, 600)},
            language);
    model.clearErrorMessage();
    model.flattenAll(language);
    if (!QTest::qWaitFor([&model] { return model.jobs().at(2).completedPageCount >= 12; }, 120000))
        qFatal("the second run never got going");
}

// Scenes whose focus shows wait for the window to be active; without a window manager that
// activates it the picture is still taken, with a warning.
void waitActive(QWidget &view)
{
    if (!QTest::qWaitForWindowActive(&view))
        qWarning("the window did not become active");
}

void click(QWidget &view, const char *name)
{
    if (auto *button = view.findChild<QAbstractButton *>(QString::fromLatin1(name)))
        button->click();
}

// Keeps the window open until standard input closes.
void serve()
{
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, qApp, [&input] {
        char buffer[256];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            QApplication::quit();
        }
    });
    QApplication::exec();
}

void show(QWidget &window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the window never showed");
}

// Saves a picture of the window with its frame as the screen shows it, once it has settled.
bool saveShot(const QWidget &window, const QString &file)
{
    QTest::qWait(600);
    // A tooltip may reach beyond the window: it is in the picture too.
    QRect frame = window.frameGeometry();
    for (const QWidget *tip : QApplication::topLevelWidgets()) {
        if (tip->isVisible() && tip->windowType() == Qt::ToolTip)
            frame |= tip->frameGeometry();
    }
    const QPixmap shot = window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    return shot.save(file);
}

bool shootViewsBoard(const QString &file)
{
    const std::unique_ptr<QWidget> board(makeViewsBoard());
    board->setWindowTitle(QStringLiteral("Pagrex views"));
    // A size of its own, like the window's: sized by its hints alone, the board would cut the
    // last line of a wrapped choice row.
    board->resize(400, 560);
    show(*board);
    return saveShot(*board, file);
}

bool shootWindow(const QString &scene, AppLanguage language, const QString &file)
{
    QTemporaryDir folder;
    const auto defaults = DefaultsStore::open(folder.filePath(".defaults.json"));
    PDFProcessingViewModel model(*defaults);
    AppCoordinator coordinator;
    test::RecordingWorkspace workspace;
    ContentView view(model, AppSettings::shared(), coordinator, workspace);
    view.setWindowTitle(QStringLiteral("Pagrex"));
    view.resize(480, 680);
    show(view);

    const bool serving = file == QStringLiteral("--serve");
    if (scene == "mixed")
        prepareMixedQueue(model, folder, language, serving ? 600 : 60);
    else if (scene == "quality" || scene == "language") {
        enqueue(model, {write(folder, "Annual-Report-2025.pdf", 12, 600)}, language);
        click(view, scene == "quality" ? "qualityButton" : "languageSelector");
    } else if (scene == "drop") {
        QWidget *area = view.findChild<QWidget *>(QStringLiteral("dropArea"));
        QMimeData data;
        data.setUrls({write(folder, "Dragged.pdf", 1, 600)});
        QDragEnterEvent enter(area->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &enter);
    } else if (scene == "alert") {
        view.activateWindow();
        waitActive(view);
        QList<QUrl> files{write(folder, "Annual-Report-2025.pdf", 12, 600)};
        for (const char *name : {"17-bug900822-owner-pw.pdf", "Quarterly figures (draft).txt",
                                 "Scan 2025-03-14, all three pages of the signed lease with annexes.pdf", "notes.txt",
                                 "Budget.xlsx", "Photo.jpeg", "Minutes.odt"})
            files << QUrl::fromLocalFile(folder.filePath(QString::fromUtf8(name)));
        enqueue(model, files, language);
    } else if (scene == "focus") {
        enqueue(model, {write(folder, "Annual-Report-2025.pdf", 12, 600)}, language);
        view.activateWindow();
        waitActive(view);
        for (int i = 0; i < 20 && QApplication::focusWidget() != view.findChild<QWidget *>("addButton"); ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &view, Qt::Key_Tab);
    } else if (scene == "failure") {
        prepareFinishedQueue(model, folder, language);
        // A poster too large for the quality: its reason says what to do (its tag takes the focus).
        enqueue(model, {write(folder, "Site-Plan-A0.pdf", 1, 2200)}, language);
        model.flattenAll(language);
        if (!waitIdle(model))
            qFatal("the poster's run never ended");
        model.clearErrorMessage();
        view.activateWindow();
        waitActive(view);
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        for (QWidget *tag : view.findChildren<QWidget *>(QStringLiteral("statusTag"))) {
            if (tag->isVisible() && (tag->focusPolicy() & Qt::TabFocus))
                tag->setFocus(Qt::TabFocusReason);
        }
    } else if (scene == "settings" || scene == "suffix" || scene == "recognition") {
        coordinator.setPage(AppCoordinator::Page::settings);
        // Its languages are then offered, not dimmed.
        model.setSearchableText(scene != "suffix");
        if (scene == "recognition")
            click(view, "recognitionLanguagesButton");
        // A suffix the engine would refuse, as typed: the field says why.
        if (auto *field = view.findChild<QuendaField *>(QStringLiteral("suffixField")); field && scene == "suffix")
            field->setText(QStringLiteral("/../x"));
    }

    if (serving)
        serve();
    const bool saved = serving || saveShot(view, file);
    model.cancelCurrentWork();
    return waitIdle(model) && saved;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 5)
        qFatal("usage: PagrexWindowPreview SCENE en|it light|dark OUTPUT.png");
    const QString scene = arguments.at(1);
    const AppLanguage language = arguments.at(2) == "it" ? AppLanguage::italian : AppLanguage::english;
    const bool dark = arguments.at(3) == "dark";

    QuendaFont::useTypeface(QuendaFont::preferredTypeface());
    AppSettings &settings = AppSettings::shared();
    settings.setLanguage(language);
    settings.setAppearance(dark ? AppAppearance::dark : AppAppearance::light);
    QuendaSchemeCenter::instance().setApplicationScheme(dark ? QuendaColorScheme::dark : QuendaColorScheme::light);
    const QString output = arguments.at(4);
    const bool shot = scene == "views" ? shootViewsBoard(output) : shootWindow(scene, language, output);
    return shot ? 0 : 1;
}
