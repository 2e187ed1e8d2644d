// Shows the queue window in one prepared scene and saves a picture of the screen, for looking
// at the window as a user would (run it under Xvfb):
//   PagrexWindowPreview SCENE LANGUAGE APPEARANCE OUTPUT.png
// SCENE: empty, mixed (saved, failed, ready and running files), quality (the popover),
// language (the menu), drop (files dragged over the queue), alert (files refused), focus (the
// keyboard on a button) or settings; LANGUAGE: en or it; APPEARANCE: light or dark.
#include "AppCoordinator.h"
#include "AppSettings.h"
#include "ContentView.h"
#include "DefaultsStore.h"
#include "FixtureFiles.h"
#include "PDFProcessingViewModel.h"
#include "WorkspaceService.h"

#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/tokens/QuendaColorScheme.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace pagrex;

namespace {

class NoWorkspace : public WorkspaceService
{
public:
    void revealFile(const QString &) override {}
    void openURL(const QUrl &) override {}
};

QUrl write(const QTemporaryDir &folder, const QString &name, int pages, int size)
{
    test::writeFixturePDF(folder.filePath(name), pages, size, size);
    return QUrl::fromLocalFile(folder.filePath(name));
}

bool waitIdle(PDFProcessingViewModel &model)
{
    return QTest::qWaitFor([&model] { return !model.isBusy(); }, 120000);
}

// A saved file, a failed one, one being flattened and one waiting.
void prepareMixedQueue(PDFProcessingViewModel &model, const QTemporaryDir &folder, AppLanguage language)
{
    model.enqueue({write(folder, "Annual-Report-2025.pdf", 12, 600), write(folder, "Signed-Contract.pdf", 3, 600)},
                  language);
    QFile::remove(folder.filePath("Signed-Contract.pdf"));
    model.flattenAll(language);
    if (!waitIdle(model))
        qFatal("the first run never ended");
    model.setQuality(QualityPreset::high);
    model.enqueue({write(folder, "Spring-Brochure.pdf", 60, 1000), write(folder, "Invoice-0042.pdf", 2, 600)},
                  language);
    model.clearErrorMessage();
    model.flattenAll(language);
    if (!QTest::qWaitFor([&model] { return model.jobs().at(2).completedPageCount >= 12; }, 120000))
        qFatal("the second run never got going");
}

void click(QWidget &view, const char *name)
{
    if (auto *button = view.findChild<QAbstractButton *>(QString::fromLatin1(name)))
        button->click();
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
    QTemporaryDir folder;
    const auto defaults = DefaultsStore::open(folder.filePath(".defaults.json"));
    PDFProcessingViewModel model(*defaults);
    AppSettings &settings = AppSettings::shared();
    settings.setLanguage(language);
    settings.setAppearance(dark ? AppAppearance::dark : AppAppearance::light);
    QuendaSchemeCenter::instance().setApplicationScheme(dark ? QuendaColorScheme::dark : QuendaColorScheme::light);
    AppCoordinator coordinator;
    NoWorkspace workspace;
    ContentView view(model, settings, coordinator, workspace);
    view.setWindowTitle(QStringLiteral("Pagrex"));
    view.resize(480, 680);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        qFatal("the window never showed");

    if (scene == "mixed")
        prepareMixedQueue(model, folder, language);
    else if (scene == "quality" || scene == "language") {
        model.enqueue({write(folder, "Annual-Report-2025.pdf", 12, 600)}, language);
        click(view, scene == "quality" ? "qualityButton" : "languageSelector");
    } else if (scene == "drop") {
        QWidget *area = view.findChild<QWidget *>(QStringLiteral("dropArea"));
        QMimeData data;
        data.setUrls({write(folder, "Dragged.pdf", 1, 600)});
        QDragEnterEvent enter(area->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &enter);
    } else if (scene == "alert") {
        view.activateWindow();
        QTest::qWaitForWindowActive(&view);
        QList<QUrl> files{write(folder, "Annual-Report-2025.pdf", 12, 600)};
        for (const char *name : {"17-bug900822-owner-pw.pdf", "Quarterly figures (draft).txt",
                                 "Scan 2025-03-14, all three pages of the signed lease with annexes.pdf", "notes.txt",
                                 "Budget.xlsx", "Photo.jpeg", "Minutes.odt"})
            files << QUrl::fromLocalFile(folder.filePath(QString::fromUtf8(name)));
        model.enqueue(files, language);
    } else if (scene == "focus") {
        model.enqueue({write(folder, "Annual-Report-2025.pdf", 12, 600)}, language);
        view.activateWindow();
        QTest::qWaitForWindowActive(&view);
        for (int i = 0; i < 20 && QApplication::focusWidget() != view.findChild<QWidget *>("addButton"); ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &view, Qt::Key_Tab);
    } else if (scene == "settings")
        coordinator.setPage(AppCoordinator::Page::settings);

    QTest::qWait(600);
    const QRect frame = view.frameGeometry();
    const QPixmap shot = view.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    const bool saved = shot.save(arguments.at(4));
    model.cancelCurrentWork();
    return waitIdle(model) && saved ? 0 : 1;
}
