// The processes this test process has started and that still run, as /proc tells them.
#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>
#include <unistd.h>

namespace keypane::test {

// The command names of this process's children (a web engine's helpers show as QtWebEngineProc).
inline QStringList childProcessNames()
{
    QStringList names;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> fields = stat.readAll().split(' ');
        if (fields.size() > 3 && fields[3].toLongLong() == getpid())
            names << QString::fromLocal8Bit(fields[1]);
    }
    return names;
}

} // namespace keypane::test
