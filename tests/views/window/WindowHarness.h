#pragma once

#include "AppCoordinator.h"
#include "ContentView.h"
#include "PDFProcessingViewModel.h"
#include "RecordingServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

class QMimeData;

namespace pagrex {

class AppSettings;
class DropArea;
class JobRow;

namespace test {

// The real root view over the real model and engine, shown at 480 by 680, with fixture files
// and a defaults store in a folder of its own. The settings store is the process's one
// instance (under the temporary XDG_CONFIG_HOME set by main); it is reset to its defaults.
class WindowHarness
{
public:
    WindowHarness();
    ~WindowHarness();

    QString path(const QString &name) const { return m_folder.filePath(name); }
    // A valid PDF with `pages` pages of `size` points.
    QUrl writePDF(const QString &name, int pages, int size = 200) const;
    QUrl writeFile(const QString &name, const QByteArray &bytes) const;

    PDFProcessingViewModel &model() { return *m_model; }
    AppSettings &settings();
    AppCoordinator &coordinator() { return m_coordinator; }
    RecordingWorkspace &workspace() { return m_workspace; }
    RecordingChooser &chooser() { return m_chooser; }
    ContentView &view() { return *m_view; }

    // The visible widget of type T named `name` in the window (or in any top-level window,
    // for popups); fails the test when there is none.
    template <typename T = QWidget> T *find(const QString &name) const;
    // The visible rows of the queue list, top to bottom.
    QList<JobRow *> rows() const;
    JobRow *rowNamed(const QString &fileName) const;

    // Clicks a visible, enabled button in its middle; returns whether it was clickable.
    static bool click(QAbstractButton *button);
    // Waits until no estimate, flattening or inspection of added files runs.
    bool waitUntilIdle(int timeoutMs = 60000);
    // Queues the files through the model as the window would, and waits until they are
    // inspected; fails the running test when that takes over a minute.
    void enqueue(const QList<QUrl> &urls);

private:
    QTemporaryDir m_folder;
    std::unique_ptr<QSettings> m_defaults;
    std::unique_ptr<PDFProcessingViewModel> m_model;
    AppCoordinator m_coordinator;
    RecordingWorkspace m_workspace;
    RecordingChooser m_chooser;
    std::unique_ptr<ContentView> m_view;
};

// Sends a drag over the drop area and, when `drop` is set, drops it; returns whether the
// area took the drag (or the drop).
bool dragOnto(DropArea *area, QMimeData *data, bool drop);

// Fails the running test: no visible widget has the name.
[[noreturn]] void missingWidget(const QString &name);

// The text a QuendaText-like widget shows (its "text" property).
QString shownText(const QWidget *widget);
// The title of a QuendaButton's label.
QString buttonTitle(const QAbstractButton *button);
// Presses key where the keyboard's focus is, as a user does: in the focused widget, else in the
// active window.
void press(Qt::Key key);
// The controls Tab reaches in the window, in order, starting from nothing focused.
QList<QWidget *> tabThrough(QWidget *window);

template <typename T> T *WindowHarness::find(const QString &name) const
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        const auto found = window->findChildren<T *>(name);
        for (T *widget : found) {
            if (widget->isVisible())
                return widget;
        }
        if (window->objectName() == name && qobject_cast<T *>(window))
            return qobject_cast<T *>(window);
    }
    missingWidget(name);
}

} // namespace test
} // namespace pagrex
