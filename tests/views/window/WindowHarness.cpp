/*
 * Drives a real ContentView for widget tests. The constructor opens a defaults store in the
 * harness folder, builds the view model on it, resets the shared settings, gives the model the
 * harness's file chooser and then shows the window at 480×680 before returning. Tests add files
 * through enqueue and writePDF or writeFile, then act through click, press, dragOnto and
 * tabThrough. They read the window back through rows, rowNamed, shownText and buttonTitle.
 * missingWidget, and enqueue on timeout, record a test failure and throw, so a test stops at that
 * point.
 */
#include "WindowHarness.h"

#include "AppSettings.h"
#include "DefaultsStore.h"
#include "DropArea.h"
#include "FilePathText.h"
#include "FixtureFiles.h"
#include "JobRow.h"

#include <QuendaAppDesignSystem/buttons/QuendaButton.h>
#include <QuendaAppDesignSystem/buttons/QuendaButtonLabel.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>

#include <stdexcept>

namespace pagrex::test {

WindowHarness::WindowHarness()
    : m_defaults(DefaultsStore::open(m_folder.filePath(QStringLiteral("defaults.json"))))
    , m_model(std::make_unique<PDFProcessingViewModel>(*m_defaults))
{
    // The window's texts are measured in the typeface the application draws them in.
    QuendaFont::useTypeface(QuendaFont::preferredTypeface());
    // Each harness sets these three settings, so every test starts in English, with system
    // appearance and keep-on-top on.
    AppSettings &store = settings();
    store.setLanguage(AppLanguage::english);
    store.setAppearance(AppAppearance::system);
    store.setKeepWindowOnTop(true);
    m_model->setFileChooser(&m_chooser);
    m_view = std::make_unique<ContentView>(*m_model, store, m_coordinator, m_workspace);
    m_view->resize(480, 680);
    m_view->show();
    // Waits until the window is exposed, so geometry and visibility checks see a laid-out window.
    if (!QTest::qWaitForWindowExposed(m_view.get()))
        qFatal("the window never showed");
}

WindowHarness::~WindowHarness()
{
    // The view was built on a reference to the model, so it is destroyed first.
    m_view.reset();
    m_model.reset();
}

AppSettings &WindowHarness::settings()
{
    return AppSettings::shared();
}

QUrl WindowHarness::writePDF(const QString &name, int pages, int size) const
{
    // The same size value is passed for both page dimensions.
    writeFixturePDF(path(name), pages, size, size);
    return QUrl::fromLocalFile(path(name));
}

QUrl WindowHarness::writeFile(const QString &name, const QByteArray &bytes) const
{
    writeFixtureFile(path(name), bytes);
    return QUrl::fromLocalFile(path(name));
}

QList<JobRow *> WindowHarness::rows() const
{
    QList<JobRow *> visible;
    // Keeps only visible rows and sorts them by y, so index 0 is the topmost row on screen.
    for (JobRow *row : m_view->findChildren<JobRow *>()) {
        if (row->isVisible())
            visible.append(row);
    }
    std::sort(visible.begin(), visible.end(), [](JobRow *a, JobRow *b) { return a->y() < b->y(); });
    return visible;
}

JobRow *WindowHarness::rowNamed(const QString &fileName) const
{
    for (JobRow *row : rows()) {
        // Rows without a job are skipped. If no name matches, missingWidget throws, so the
        // function never falls off its end.
        if (row->job() && FilePathText::text(row->job()->sourcePath.filename()) == fileName)
            return row;
    }
    missingWidget(QStringLiteral("row of ") + fileName);
}

bool WindowHarness::click(QAbstractButton *button)
{
    // Returns false rather than clicking a hidden or disabled button, so QVERIFY(click(...)) fails
    // instead of passing silently.
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    return true;
}

bool WindowHarness::waitUntilIdle(int timeoutMs)
{
    return QTest::qWaitFor([this] { return !m_model->isBusy(); }, timeoutMs);
}

void WindowHarness::enqueue(const QList<QUrl> &urls)
{
    m_model->enqueue(urls, settings().language());
    // Waits up to 60 s for inspection. On timeout it records the failure and throws, because qFail
    // alone would let the test continue.
    if (!QTest::qWaitFor([this] { return !m_model->isInspecting(); }, 60000)) {
        QTest::qFail("the added files were never inspected", __FILE__, __LINE__);
        throw std::runtime_error("inspection never ended");
    }
}

bool dragOnto(DropArea *area, QMimeData *data, bool drop)
{
    const QPoint middle = area->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &enter);
    // The drop is sent only if the enter was accepted and drop is true. With drop false, the
    // result is just whether the enter was accepted.
    if (!enter.isAccepted() || !drop)
        return enter.isAccepted();
    QDropEvent dropped(QPointF(middle), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &dropped);
    return dropped.isAccepted();
}

void missingWidget(const QString &name)
{
    QTest::qFail(qPrintable(QStringLiteral("no visible widget named ") + name), __FILE__, __LINE__);
    throw std::runtime_error("missing widget");
}

QString shownText(const QWidget *widget)
{
    // Empty for null, and also for a widget without a "text" property.
    return widget ? widget->property("text").toString() : QString();
}

QString buttonTitle(const QAbstractButton *button)
{
    const auto *quendaButton = qobject_cast<const QuendaButton *>(button);
    // Empty unless the button is a QuendaButton whose label is a QuendaButtonLabel.
    const auto *label = quendaButton ? qobject_cast<const QuendaButtonLabel *>(quendaButton->label()) : nullptr;
    return label ? label->title() : QString();
}

void press(Qt::Key key)
{
    QWidget *focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : QApplication::activeWindow(), key);
}

QList<QWidget *> tabThrough(QWidget *window)
{
    QList<QWidget *> visited;
    window->activateWindow();
    QTest::qWaitForWindowActive(window);
    // Clearing focus makes the first Tab start from the window's own first stop.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    // At most 60 presses. The loop stops when focus is lost or a widget repeats: A, B, C, then A
    // again gives [A, B, C].
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        if (!focused || visited.contains(focused))
            break;
        visited << focused;
    }
    return visited;
}

} // namespace pagrex::test
