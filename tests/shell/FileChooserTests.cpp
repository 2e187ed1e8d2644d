#include "DialogPDFFileChooser.h"
#include "FixtureFiles.h"
#include "QtTestRegistry.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace pagrex {

namespace {
// Runs answer on the chooser's dialog once it is up.
void whenTheDialogShows(std::function<void(QFileDialog &)> answer)
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            poll->stop();
            answer(*dialog);
        }
    });
    poll->start(20);
}
} // namespace

class FileChooserTests : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;

private slots:
    void choosesSeveralPDFsWithTheGivenConfirmTitle()
    {
        for (const char *name : {"a.pdf", "b.PDF", "Report.Pdf"})
            test::writeFixturePDF(m_folder.filePath(QLatin1String(name)));
        QFile(m_folder.filePath(QStringLiteral("c.txt"))).open(QIODevice::WriteOnly);

        QString confirmTitle;
        QStringList listed;
        whenTheDialogShows([&](QFileDialog &dialog) {
            confirmTitle = dialog.labelText(QFileDialog::Accept);
            dialog.setDirectory(m_folder.path());
            // The names the dialog lists, once it has read the folder.
            auto *view = dialog.findChild<QListView *>(QStringLiteral("listView"));
            const auto rows = [view] { return view->model()->rowCount(view->rootIndex()); };
            if (QTest::qWaitFor([&] { return rows() > 2; }, 5000)) {
                for (int row = 0; row < rows(); ++row)
                    listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
            }
            dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))
                ->setText(QStringLiteral("\"a.pdf\" \"b.PDF\""));
            static_cast<QDialog &>(dialog).accept();
        });
        DialogPDFFileChooser chooser(nullptr);
        const QList<QUrl> chosen = chooser.choosePDFs(QStringLiteral("Aggiungi"));
        QCOMPARE(confirmTitle, QStringLiteral("Aggiungi"));
        listed.sort();
        // PDFs in any spelling of the extension, and nothing else.
        QCOMPARE(listed, (QStringList{"Report.Pdf", "a.pdf", "b.PDF"}));
        QCOMPARE(chosen, (QList<QUrl>{QUrl::fromLocalFile(m_folder.filePath("a.pdf")),
                                      QUrl::fromLocalFile(m_folder.filePath("b.PDF"))}));
    }

    void cancellingChoosesNothing()
    {
        whenTheDialogShows([](QFileDialog &dialog) { dialog.reject(); });
        DialogPDFFileChooser chooser(nullptr);
        QCOMPARE(chooser.choosePDFs(QStringLiteral("Add")), QList<QUrl>());
    }
};

PAGREX_TEST_CLASS(FileChooserTests)

} // namespace pagrex

#include "FileChooserTests.moc"
