#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace pagrex::test {

// A renderer that starts and then never answers, named in $PAGREX_RENDERER while this lives:
// every inspection waits on it until cancelled, or until the page time limit, which is set to
// timeLimitMs when given. The variables must not change while a renderer is being started, so
// make this before the work and let it go after the work has ended.
class SilentRenderer
{
public:
    explicit SilentRenderer(int timeLimitMs = 0)
        : m_program(m_folder.filePath(QStringLiteral("pagrex-render")))
        , m_savedProgram(qgetenv("PAGREX_RENDERER"))
        , m_savedTimeLimit(qgetenv("PAGREX_PAGE_TIME_LIMIT_MS"))
    {
        QFile script(m_program);
        if (!script.open(QIODevice::WriteOnly) || script.write("#!/bin/sh\nexec sleep 600\n") < 0)
            qFatal("cannot write the silent renderer");
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        script.close();
        qputenv("PAGREX_RENDERER", QFile::encodeName(m_program));
        if (timeLimitMs > 0)
            qputenv("PAGREX_PAGE_TIME_LIMIT_MS", QByteArray::number(timeLimitMs));
    }

    ~SilentRenderer()
    {
        restore("PAGREX_RENDERER", m_savedProgram);
        restore("PAGREX_PAGE_TIME_LIMIT_MS", m_savedTimeLimit);
    }

    SilentRenderer(const SilentRenderer &) = delete;
    SilentRenderer &operator=(const SilentRenderer &) = delete;

private:
    static void restore(const char *name, const QByteArray &value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QTemporaryDir m_folder;
    QString m_program;
    QByteArray m_savedProgram;
    QByteArray m_savedTimeLimit;
};

} // namespace pagrex::test
