/*
 * Checks how DefaultsStore::open handles what it finds at a path. Typed values round-trip through
 * the file. Truncated or non-object JSON, binary bytes, an unreadable file, a folder, a FIFO or a
 * device is renamed aside with a .damaged- suffix, whether reached directly or through a link, and
 * the store then starts empty and can still be written. An empty file is not treated as damage,
 * and a link to a readable file is read and written through and kept as a link. Where the folder
 * cannot be written, values stay in memory and the shared Notices object emits saveFailed once.
 */
#include "DefaultsStore.h"

#include "QtTestRegistry.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace pagrex {

class DefaultsStoreTests : public QObject
{
    Q_OBJECT

private:
    // Holds every file, link and set-aside copy the tests make; freshPath keeps their names apart.
    QTemporaryDir m_folder;

    // One file per test and data row, so that no row finds what another set aside.
    QString freshPath()
    {
        // For functions without data rows the tag is empty, leaving a space before .json; only
        // uniqueness matters here.
        const QString name = QStringLiteral("%1 %2.json").arg(QTest::currentTestFunction(), QTest::currentDataTag());
        const QString path = m_folder.filePath(name);
        QFile::remove(path);
        return path;
    }

    // QVERIFY returns from this helper, not from the calling test, so a failed open is recorded as
    // a failure while the caller goes on.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Gives an empty array when the file cannot be opened, so a missing target fails the content
    // checks that follow.
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Lists only regular files in m_folder whose names are the given file name plus .damaged- and
    // any suffix. Set-aside folders, FIFOs, and copies made beside a link's target need their own
    // listings.
    QStringList damagedCopies(const QString &path) const
    {
        return QDir(m_folder.path())
            .entryList({QFileInfo(path).fileName() + QStringLiteral(".damaged-*")}, QDir::Files);
    }

private slots:
    // Each value has a different type and the store is closed before reopening, so the checks show
    // the file keeps a bool apart from the text false, and a null QString as a present, empty
    // string.
    void valuesKeepTheirTypes()
    {
        const QString path = freshPath();
        {
            auto store = DefaultsStore::open(path);
            store->setValue(QStringLiteral("flag"), false);
            store->setValue(QStringLiteral("text"), QStringLiteral("false"));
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

    // Covers JSON cut off mid-key, valid JSON whose top level is an array, and bytes that are not
    // text. The binary row passes an explicit length because its leading zero byte would otherwise
    // end the data at once.
    void damagedFilesAreSetAside_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("truncated") << QByteArray("{\"PagrexLanguage\": \"it\", \"PagrexQual");
        QTest::newRow("not an object") << QByteArray("[\"it\"]");
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe garbage", 12);
    }

    // Opening must report NoError with no keys, and a later write and sync must too. Exactly one
    // copy holding the original bytes must be left, and it is removed at the end.
    void damagedFilesAreSetAside()
    {
        QFETCH(QByteArray, contents);
        const QString path = freshPath();
        writeFile(path, contents);

        auto store = DefaultsStore::open(path);
        QCOMPARE(store->status(), QSettings::NoError);
        QVERIFY(store->allKeys().isEmpty());
        store->setValue(QStringLiteral("PagrexLanguage"), QStringLiteral("en"));
        store->sync();
        QCOMPARE(store->status(), QSettings::NoError);

        const QStringList copies = damagedCopies(path);
        QCOMPARE(copies.size(), 1);
        QFile kept(m_folder.filePath(copies.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), contents);
        QFile::remove(kept.fileName());
    }

    // Three damaged versions of one path are set aside in quick succession, so copy names must
    // stay distinct within one second. Comparing the sorted contents shows none was overwritten.
    void damagedFilesInTheSameSecondAreAllKept()
    {
        const QString path = freshPath();
        for (const QByteArray &contents : {QByteArray("[1]"), QByteArray("[2]"), QByteArray("[3]")}) {
            writeFile(path, contents);
            auto store = DefaultsStore::open(path);
            QVERIFY(store->allKeys().isEmpty());
        }
        QStringList kept;
        for (const QString &copy : damagedCopies(path))
            kept << QString::fromUtf8(contents(m_folder.filePath(copy)));
        kept.sort();
        QCOMPARE(kept, QStringList({QStringLiteral("[1]"), QStringLiteral("[2]"), QStringLiteral("[3]")}));
    }

    // A zero-length file opens with NoError and is left in place rather than set aside.
    void emptyFileIsNotDamaged()
    {
        const QString path = freshPath();
        writeFile(path, QByteArray());
        auto store = DefaultsStore::open(path);
        QCOMPARE(store->status(), QSettings::NoError);
        QVERIFY(damagedCopies(path).isEmpty());
    }

    // A folder at the settings path is renamed aside whole, and after sync a regular file stands
    // in its place.
    void folderInTheWayIsSetAside()
    {
        const QString path = freshPath();
        QVERIFY(QDir().mkpath(path));
        auto store = DefaultsStore::open(path);
        store->setValue(QStringLiteral("PagrexLanguage"), QStringLiteral("it"));
        store->sync();
        QCOMPARE(store->status(), QSettings::NoError);
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(damagedCopies(path).size(), 0); // folders are not listed as files
        QCOMPARE(QDir(m_folder.path())
                     .entryList({QFileInfo(path).fileName() + QStringLiteral(".damaged-*")}, QDir::Dirs)
                     .size(),
                 1);
    }

    // All permission bits are cleared, so the file cannot be opened even though its JSON is valid;
    // it is handled like damage, set aside and replaced. The superuser ignores permission bits,
    // hence the skip.
    void unreadableFileIsSetAside()
    {
        if (geteuid() == 0)
            QSKIP("file permissions do not bind the superuser");
        const QString path = freshPath();
        writeFile(path, "{\"PagrexLanguage\": \"it\"}");
        QFile::setPermissions(path, QFileDevice::Permissions());
        auto store = DefaultsStore::open(path);
        QVERIFY(store->allKeys().isEmpty());
        store->setValue(QStringLiteral("PagrexLanguage"), QStringLiteral("en"));
        store->sync();
        QCOMPARE(store->status(), QSettings::NoError);
        QCOMPARE(damagedCopies(path).size(), 1);
    }

    // The link points into another folder; the value written with DefaultsStore::write lands in
    // the target, the path stays a link, and nothing is set aside beside the target.
    void aLinkedFileIsReadAndWrittenThroughTheLink()
    {
        const QString target = m_folder.filePath(QStringLiteral("dotfiles/pagrex.json"));
        QVERIFY(QDir().mkpath(QFileInfo(target).path()));
        writeFile(target, "{\"PagrexLanguage\": \"it\"}");
        const QString path = freshPath();
        QVERIFY(QFile::link(target, path));

        auto store = DefaultsStore::open(path);
        QCOMPARE(store->value(QStringLiteral("PagrexLanguage")).toString(), QStringLiteral("it"));
        DefaultsStore::write(*store, QStringLiteral("PagrexQuality"), QStringLiteral("high"));
        QCOMPARE(store->status(), QSettings::NoError);
        QVERIFY(QFileInfo(path).isSymLink());
        QVERIFY(contents(target).contains("\"high\""));
        QVERIFY(damagedCopies(target).isEmpty());
    }

    // Damage found through a link is set aside in the target's own folder, under the target's name
    // pagrex.json.damaged-, and keeps the original bytes.
    void aDamagedFileBehindALinkIsSetAsideBesideIt()
    {
        const QString target = m_folder.filePath(QStringLiteral("elsewhere/pagrex.json"));
        QVERIFY(QDir().mkpath(QFileInfo(target).path()));
        writeFile(target, "[\"it\"]");
        const QString path = freshPath();
        QVERIFY(QFile::link(target, path));

        auto store = DefaultsStore::open(path);
        QVERIFY(store->allKeys().isEmpty());
        DefaultsStore::write(*store, QStringLiteral("PagrexLanguage"), QStringLiteral("en"));
        QCOMPARE(store->status(), QSettings::NoError);
        // The link is kept and still leads to where the settings are written.
        QVERIFY(QFileInfo(path).isSymLink());
        QVERIFY(contents(target).contains("\"en\""));
        const QStringList copies =
            QDir(QFileInfo(target).path()).entryList({QStringLiteral("pagrex.json.damaged-*")}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        QCOMPARE(contents(QFileInfo(target).dir().filePath(copies.first())), QByteArray("[\"it\"]"));
    }

    // Reading any of these would wait for ever (a FIFO without a writer) or without end (a device).
    void whatCannotHoldSettingsIsNeverRead_data()
    {
        // An empty device means the test makes a FIFO, either at the settings path itself or
        // elsewhere with a link at the path; a named device is linked to directly.
        QTest::addColumn<bool>("throughLink");
        QTest::addColumn<QString>("device");
        QTest::newRow("FIFO") << false << QString();
        QTest::newRow("link to a FIFO") << true << QString();
        QTest::newRow("link to an endless device") << true << QStringLiteral("/dev/zero");
    }

    // Unlike damage behind a link to a file, here the entry at the path, link or FIFO, is itself
    // moved aside and replaced by a regular file. The listing includes system entries because that
    // moved entry may be a FIFO or a link.
    void whatCannotHoldSettingsIsNeverRead()
    {
        QFETCH(bool, throughLink);
        QFETCH(QString, device);
        const QString path = freshPath();
        QString thing = device;
        if (thing.isEmpty()) {
            // A linked FIFO is named after the data tag, leaving the settings path free for the
            // link.
            thing = throughLink ? m_folder.filePath(QStringLiteral("%1.fifo").arg(QTest::currentDataTag())) : path;
            // mkfifo returns 0 on success; the mode lets only the owner read and write.
            QCOMPARE(::mkfifo(QFile::encodeName(thing).constData(), 0600), 0);
        }
        if (throughLink)
            QVERIFY(QFile::link(thing, path));

        auto store = DefaultsStore::open(path);
        QVERIFY(store->allKeys().isEmpty());
        DefaultsStore::write(*store, QStringLiteral("PagrexLanguage"), QStringLiteral("it"));
        QCOMPARE(store->status(), QSettings::NoError);
        QVERIFY(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
        // What was there is set aside, whatever it was; what it led to is left alone.
        QCOMPARE(
            QDir(m_folder.path())
                .entryList({QFileInfo(path).fileName() + QStringLiteral(".damaged-*")}, QDir::AllEntries | QDir::System)
                .size(),
            1);
        if (throughLink)
            QVERIFY(QFileInfo::exists(thing));
    }

    // Where the store cannot be written, its values still serve the rest of the process, and
    // the first failed save is announced, once.
    void anUnwritableStoreKeepsItsValuesAndSaysSoOnce_data()
    {
        // The folder cannot hold the file either because a plain file stands where the folder
        // should be, or because the folder can be read and searched but not written, optionally
        // with damaged text already inside.
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::addColumn<QByteArray>("stored");
        // A file where the folder should be binds the superuser too.
        QTest::newRow("folder taken by a file") << false << QByteArray();
        QTest::newRow("read-only folder") << true << QByteArray();
        QTest::newRow("damaged file in a read-only folder") << true << QByteArray("[1]");
    }

    // The spy is attached before open, so a notice sent while opening would be counted. None is
    // expected until the first write, and the second write must not add another.
    void anUnwritableStoreKeepsItsValuesAndSaysSoOnce()
    {
        QFETCH(bool, readOnlyFolder);
        QFETCH(QByteArray, stored);
        if (readOnlyFolder && geteuid() == 0)
            QSKIP("file permissions do not bind the superuser");
        // The folder name carries the data tag, so no row meets a folder whose permissions an
        // earlier row changed.
        const QString folder = m_folder.filePath(QStringLiteral("config-%1").arg(QTest::currentDataTag()));
        const QString path = folder + QStringLiteral("/pagrex.json");
        if (readOnlyFolder) {
            QVERIFY(QDir().mkpath(folder));
            if (!stored.isEmpty())
                writeFile(path, stored);
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        } else {
            writeFile(folder, "not a folder");
        }

        QSignalSpy failed(&DefaultsStore::Notices::shared(), &DefaultsStore::Notices::saveFailed);
        auto store = DefaultsStore::open(path);
        QCOMPARE(failed.size(), 0);
        DefaultsStore::write(*store, QStringLiteral("PagrexLanguage"), QStringLiteral("it"));
        DefaultsStore::write(*store, QStringLiteral("PagrexKeepWindowOnTop"), false);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(store->value(QStringLiteral("PagrexLanguage")).toString(), QStringLiteral("it"));
        QCOMPARE(store->value(QStringLiteral("PagrexKeepWindowOnTop")).toBool(), false);
        // A damaged file that cannot be moved aside is not written over either.
        if (!stored.isEmpty())
            QCOMPARE(contents(path), stored);
        // Write permission is restored so QTemporaryDir can delete the folder and its contents
        // when the test object is destroyed.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
};

PAGREX_TEST_CLASS(DefaultsStoreTests)

} // namespace pagrex

#include "DefaultsStoreTests.moc"
