#pragma once

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace pagrex::test {

// Tesseract's language data as if exactly the named packs ("eng", "chi_sim") were installed:
// a folder of empty .traineddata files named in $TESSDATA_PREFIX while this lives, for what
// lists the installed packs (which reads their names alone), not for recognising text.
class InstalledLanguages
{
public:
    explicit InstalledLanguages(const QStringList &names)
        : m_saved(qgetenv("TESSDATA_PREFIX"))
    {
        for (const QString &name : names)
            add(name);
        qputenv("TESSDATA_PREFIX", QFile::encodeName(m_folder.path()));
    }

    ~InstalledLanguages()
    {
        if (m_saved.isNull())
            qunsetenv("TESSDATA_PREFIX");
        else
            qputenv("TESSDATA_PREFIX", m_saved);
    }

    InstalledLanguages(const InstalledLanguages &) = delete;
    InstalledLanguages &operator=(const InstalledLanguages &) = delete;

    void add(const QString &name)
    {
        QFile file(m_folder.filePath(name + QStringLiteral(".traineddata")));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the language data of %s", qPrintable(name));
    }

    void remove(const QString &name) { QFile::remove(m_folder.filePath(name + QStringLiteral(".traineddata"))); }

private:
    QTemporaryDir m_folder;
    QByteArray m_saved;
};

} // namespace pagrex::test
