/*
 * Drives DialogPDFFileChooser's modal QFileDialog from inside its own event loop. Before
 * choosePDFs blocks, whenTheDialogShows starts a timer that waits for the active modal widget to
 * be a QFileDialog and then runs the test's answer on it. The answer reads the dialog's state,
 * steers it through child widgets found by object name (listView, treeView, fileNameEdit,
 * buttonBox), and accepts or rejects it so that choosePDFs returns. The tests check that the
 * confirm label and window title come from the argument, that only PDFs are listed whatever the
 * case of their extension, that a selected folder yields its PDFs including those in subfolders,
 * that sizes and dates follow the interface language, and that cancelling returns nothing.
 */
#include "AppSettings.h"
#include "DialogPDFFileChooser.h"
#include "FixtureFiles.h"
#include "QtTestRegistry.h"
#include "ToolkitTranslations.h"

#include <QApplication>
#include <QDebug>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>

namespace pagrex {

namespace {
// Runs answer on the chooser's dialog once it is up.
void whenTheDialogShows(std::function<void(QFileDialog &)> answer)
{
    // Parented to qApp so that it outlives this function; it polls every 20 ms until a file dialog
    // is the active modal widget.
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            // deleteLater only schedules the deletion; stopping the timer keeps it from firing
            // again and rerunning answer while answer spins nested event loops through qWaitFor
            // and mouse or key events.
            poll->stop();
            answer(*dialog);
        }
    });
    // Started before choosePDFs is called, so its first timeouts fire inside the dialog's modal
    // loop.
    poll->start(20);
}
} // namespace

class FileChooserTests : public QObject
{
    Q_OBJECT

private:
    // Shared across the class; only the first test writes into it.
    QTemporaryDir m_folder;

private slots:
    void choosesSeveralPDFsWithTheGivenConfirmTitle()
    {
        // Three PDFs whose extensions differ only in case; all three must be listed.
        for (const char *name : {"a.pdf", "b.PDF", "Report.Pdf"})
            test::writeFixturePDF(m_folder.filePath(QLatin1String(name)));
        // An empty text file, created by opening it for writing; the temporary QFile closes it at
        // once, and the dialog must not list it.
        QFile(m_folder.filePath(QStringLiteral("c.txt"))).open(QIODevice::WriteOnly);

        QString confirmTitle;
        QStringList listed;
        whenTheDialogShows([&](QFileDialog &dialog) {
            // Read before the dialog is changed, so it is the label the chooser set.
            confirmTitle = dialog.labelText(QFileDialog::Accept);
            dialog.setDirectory(m_folder.path());
            // The names the dialog lists, once it has read the folder.
            auto *view = dialog.findChild<QListView *>(QStringLiteral("listView"));
            const auto rows = [view] { return view->model()->rowCount(view->rootIndex()); };
            // More than two rows means the three PDFs have been read in; a listed c.txt would make
            // four rows and fail the comparison below. If the wait times out, listed stays empty
            // and the comparison fails.
            if (QTest::qWaitFor([&] { return rows() > 2; }, 5000)) {
                for (int row = 0; row < rows(); ++row)
                    listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
            }
            // Quoted names separated by a space form the dialog's multiple-selection syntax.
            dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))
                ->setText(QStringLiteral("\"a.pdf\" \"b.PDF\""));
            // accept is called through the QDialog reference because QDialog declares it public;
            // virtual dispatch still runs QFileDialog's accept, which takes the typed names.
            static_cast<QDialog &>(dialog).accept();
        });
        DialogPDFFileChooser chooser(nullptr);
        const QList<QUrl> chosen = chooser.choosePDFs(QStringLiteral("Aggiungi"));
        QCOMPARE(confirmTitle, QStringLiteral("Aggiungi"));
        listed.sort();
        // PDFs in any spelling of the extension, and nothing else.
        QCOMPARE(listed, (QStringList{"Report.Pdf", "a.pdf", "b.PDF"}));
        // Chosen in the order the names were typed into the edit.
        QCOMPARE(chosen, (QList<QUrl>{QUrl::fromLocalFile(m_folder.filePath("a.pdf")),
                                      QUrl::fromLocalFile(m_folder.filePath("b.PDF"))}));
    }

    // A folder selected in the list is added by the confirm button, which keeps its title; the
    // dialog is named as the command that opened it.
    void theConfirmButtonAddsASelectedFolder()
    {
        QTemporaryDir folder;
        // mkpath creates scans and scans/2024 in one call.
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("scans/2024")));
        // Written with b before a and one PDF a level deeper; the expected result lists the
        // folder's own PDFs by name before the one in its subfolder.
        for (const char *name : {"scans/b.pdf", "scans/a.pdf", "scans/2024/c.pdf"})
            test::writeFixturePDF(folder.filePath(QLatin1String(name)));

        QString title;
        QString buttonText;
        whenTheDialogShows([&](QFileDialog &dialog) {
            title = dialog.windowTitle();
            dialog.setDirectory(folder.path());
            // Selected once the dialog has read the folder, as a user sees it first.
            auto *view = dialog.findChild<QListView *>(QStringLiteral("listView"));
            // The result is ignored: if nothing is listed, nothing is clicked and the timed reject
            // below ends the dialog.
            QTest::qWaitFor([view] { return view->model()->rowCount(view->rootIndex()) > 0; }, 5000);
            // Clicked once in the list, as a user selects it.
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
                const QModelIndex entry = view->model()->index(row, 0, view->rootIndex());
                // Only the row named scans is clicked, at the centre of its visible rectangle.
                if (entry.data().toString() == QLatin1String("scans"))
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
            }
            // Should the button not take the folder, the dialog ends all the same and the test fails.
            QTimer::singleShot(5000, &dialog, &QDialog::reject);
            auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
            QPushButton *confirm = buttons->button(QDialogButtonBox::Open);
            // Waits up to 2 seconds for a label with no ampersand mnemonic, such as a default
            // "&Open", so that buttonText records the title the chooser set.
            QTest::qWaitFor([confirm] { return !confirm->text().contains(QLatin1Char('&')); }, 2000);
            buttonText = confirm->text();
            qWarning() << "DBG" << dialog.selectedFiles() << confirm->isEnabled()
                       << dialog.findChild<QLineEdit *>("fileNameEdit")->text();
            // Tabbed to and pressed, as a click would focus it too.
            confirm->setFocus(Qt::TabFocusReason);
            // Space activates a focused push button, as a click would.
            QTest::keyClick(confirm, Qt::Key_Space);
        });
        DialogPDFFileChooser chooser(nullptr);
        const QList<QUrl> chosen = chooser.choosePDFs(QStringLiteral("Aggiungi PDF"));
        QCOMPARE(title, QStringLiteral("Aggiungi PDF"));
        // The title and the button label both come from choosePDFs' argument.
        QCOMPARE(buttonText, QStringLiteral("Aggiungi PDF"));
        QCOMPARE(chosen, (QList<QUrl>{QUrl::fromLocalFile(folder.filePath("scans/a.pdf")),
                                      QUrl::fromLocalFile(folder.filePath("scans/b.pdf")),
                                      QUrl::fromLocalFile(folder.filePath("scans/2024/c.pdf"))}));
    }

    // Sizes and dates in the list as the interface language writes them, not the system.
    void theListSpeaksTheInterfaceLanguage()
    {
        AppSettings &settings = AppSettings::shared();
        // Set before ToolkitTranslations is built from the settings, so the dialog is created in
        // Italian.
        settings.setLanguage(AppLanguage::italian);
        ToolkitTranslations translations(settings);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("big.pdf"));
        // big.pdf must be large enough for its formatted size to have a decimal part; the last
        // check needs the Italian comma.
        test::writeFixturePDF(file, 40, 800, 800);

        QStringList row;
        whenTheDialogShows([&](QFileDialog &dialog) {
            // Detail view shows the columns through the treeView child instead of the listView.
            dialog.setViewMode(QFileDialog::Detail);
            dialog.setDirectory(folder.path());
            auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
            const auto rows = [view] { return view->model()->rowCount(view->rootIndex()); };
            if (QTest::qWaitFor([&] { return rows() > 0; }, 5000)) {
                // Reads the first four columns of the single row; only name, size and date are
                // compared, so the third column goes unchecked.
                for (int column = 0; column < 4; ++column)
                    row << view->model()->index(0, column, view->rootIndex()).data().toString();
            }
            dialog.reject();
        });
        DialogPDFFileChooser chooser(nullptr);
        chooser.choosePDFs(QStringLiteral("Aggiungi PDF"));
        // AppSettings is shared, so English is restored before later tests run.
        settings.setLanguage(AppLanguage::english);

        const QLocale italian(QLocale::Italian);
        QCOMPARE(row.value(0), QStringLiteral("big.pdf"));
        QCOMPARE(row.value(1), italian.formattedDataSize(QFileInfo(file).size()));
        // Both expected values are formatted from the file's actual size and time with an Italian
        // QLocale, not the system locale.
        QCOMPARE(row.value(3), italian.toString(QFileInfo(file).lastModified(), QLocale::ShortFormat));
        // Requires a decimal comma, so an English-formatted size with a point fails even if it
        // happened to match.
        QVERIFY(row.value(1).contains(QLatin1Char(',')));
    }

    void cancellingChoosesNothing()
    {
        // Rejected as soon as it appears, so choosePDFs must return an empty list.
        whenTheDialogShows([](QFileDialog &dialog) { dialog.reject(); });
        DialogPDFFileChooser chooser(nullptr);
        QCOMPARE(chooser.choosePDFs(QStringLiteral("Add")), QList<QUrl>());
    }
};

PAGREX_TEST_CLASS(FileChooserTests)

} // namespace pagrex

#include "FileChooserTests.moc"
