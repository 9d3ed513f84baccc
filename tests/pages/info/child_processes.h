// The processes this test process has started and that still run, as /proc tells them.
#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>
#include <unistd.h>

namespace keypane::test {

// The process ids of this process's children.
inline QStringList childProcessIds()
{
    QStringList ids;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> fields = stat.readAll().split(' ');
        if (fields.size() > 3 && fields[3].toLongLong() == getpid())
            ids << pid;
    }
    return ids;
}

// The command names of this process's children (a web engine's helpers show as QtWebEngineProc).
inline QStringList childProcessNames()
{
    QStringList names;
    for (const QString& pid : childProcessIds()) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (stat.open(QIODevice::ReadOnly))
            names << QString::fromLocal8Bit(stat.readAll().split(' ').value(1));
    }
    return names;
}

// The arguments of this process's children, one list each.
inline QList<QList<QByteArray>> childProcessArguments()
{
    QList<QList<QByteArray>> arguments;
    for (const QString& pid : childProcessIds()) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (cmdline.open(QIODevice::ReadOnly))
            arguments << cmdline.readAll().split('\0');
    }
    return arguments;
}

} // namespace keypane::test
