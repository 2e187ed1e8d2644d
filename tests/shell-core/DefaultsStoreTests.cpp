/*
 * Exercises DefaultsStore, a settings store kept in a JSON file. Values written and reopened must
 * keep their Qt types, including an empty string and a false that is text. A file that is
 * truncated, not an object, binary, unreadable, or a folder in its place is moved aside under a
 * ".damaged-*" name, while the store opens with no keys, reports no error and can still write its
 * file; an empty file counts as not damaged. Each test uses its own file, named after the test
 * function, in one temporary folder.
 */
#include "DefaultsStore.h"

#include "QtTestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace pagrex {

class DefaultsStoreTests : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    // Data rows of one test share the function's name and so this path; removing the file gives
    // each row a fresh start.
    QString freshPath()
    {
        const QString path = m_folder.filePath(QStringLiteral("%1.json").arg(QTest::currentTestFunction()));
        QFile::remove(path);
        return path;
    }

    // A failed QVERIFY here ends only this helper, though the failure is still recorded.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Only files match, so a moved-aside folder is not listed here.
    QStringList damagedCopies(const QString &path) const
    {
        return QDir(m_folder.path())
            .entryList({QFileInfo(path).fileName() + QStringLiteral(".damaged-*")}, QDir::Files);
    }

private slots:
    void valuesKeepTheirTypes()
    {
        // The inner scope destroys the first store before the file is reopened, so the values come
        // back from disk.
        const QString path = freshPath();
        {
            auto store = DefaultsStore::open(path);
            store->setValue(QStringLiteral("flag"), false);
            store->setValue(QStringLiteral("text"), QStringLiteral("false"));
            // An empty string must come back as a present QString key, not as a missing one.
            store->setValue(QStringLiteral("empty"), QString());
            store->setValue(QStringLiteral("number"), 42);
        }
        auto store = DefaultsStore::open(path);
        QCOMPARE(store->value(QStringLiteral("flag")).typeId(), QMetaType::Bool);
        QCOMPARE(store->value(QStringLiteral("flag")).toBool(), false);
        QCOMPARE(store->value(QStringLiteral("text")).typeId(), QMetaType::QString);
        QCOMPARE(store->value(QStringLiteral("text")).toString(), QStringLiteral("false"));
        QCOMPARE(store->value(QStringLiteral("empty")).typeId(), QMetaType::QString);
        QVERIFY(store->contains(QStringLiteral("empty")));
        QCOMPARE(store->value(QStringLiteral("number")).toInt(), 42);
    }

    void damagedFilesAreSetAside_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("truncated") << QByteArray("{\"PagrexLanguage\": \"it\", \"PagrexQual");
        QTest::newRow("not an object") << QByteArray("[\"it\"]");
        // The explicit length 12 keeps the leading null byte, where a C string would stop at zero
        // bytes.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe garbage", 12);
    }

    void damagedFilesAreSetAside()
    {
        QFETCH(QByteArray, contents);
        const QString path = freshPath();
        writeFile(path, contents);

        auto store = DefaultsStore::open(path);
        // Finding a damaged file is not reported as an error status.
        QCOMPARE(store->status(), QSettings::NoError);
        QVERIFY(store->allKeys().isEmpty());
        store->setValue(QStringLiteral("PagrexLanguage"), QStringLiteral("en"));
        // sync writes the new value where the damaged file was; it must succeed.
        store->sync();
        QCOMPARE(store->status(), QSettings::NoError);

        const QStringList copies = damagedCopies(path);
        QCOMPARE(copies.size(), 1);
        QFile kept(m_folder.filePath(copies.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), contents);
        // Removed so the next row, sharing this path, again finds exactly one copy.
        QFile::remove(kept.fileName());
    }

    void emptyFileIsNotDamaged()
    {
        const QString path = freshPath();
        writeFile(path, QByteArray());
        auto store = DefaultsStore::open(path);
        QCOMPARE(store->status(), QSettings::NoError);
        QVERIFY(damagedCopies(path).isEmpty());
    }

    void folderInTheWayIsSetAside()
    {
        const QString path = freshPath();
        // A folder occupies the settings file's path.
        QVERIFY(QDir().mkpath(path));
        auto store = DefaultsStore::open(path);
        store->setValue(QStringLiteral("PagrexLanguage"), QStringLiteral("it"));
        store->sync();
        QCOMPARE(store->status(), QSettings::NoError);
        QVERIFY(QFileInfo(path).isFile());
        // The folder is set aside under the damaged name but stays a directory, found only by the
        // QDir::Dirs listing below.
        QCOMPARE(damagedCopies(path).size(), 0); // folders are not listed as files
        QCOMPARE(QDir(m_folder.path())
                     .entryList({QFileInfo(path).fileName() + QStringLiteral(".damaged-*")}, QDir::Dirs)
                     .size(),
                 1);
    }

    void unreadableFileIsSetAside()
    {
        // The superuser can read the file whatever its permissions, so the store would not see it
        // as unreadable.
        if (geteuid() == 0)
            QSKIP("file permissions do not bind the superuser");
        const QString path = freshPath();
        writeFile(path, "{\"PagrexLanguage\": \"it\"}");
        // Empty permissions: the owner can neither read nor write.
        QFile::setPermissions(path, QFileDevice::Permissions());
        auto store = DefaultsStore::open(path);
        QVERIFY(store->allKeys().isEmpty());
        store->setValue(QStringLiteral("PagrexLanguage"), QStringLiteral("en"));
        store->sync();
        QCOMPARE(store->status(), QSettings::NoError);
        QCOMPARE(damagedCopies(path).size(), 1);
    }
};

PAGREX_TEST_CLASS(DefaultsStoreTests)

} // namespace pagrex

#include "DefaultsStoreTests.moc"
