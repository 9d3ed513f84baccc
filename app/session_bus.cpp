#include "app/session_bus.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace keypane {

void leaveNoSessionBusStarted()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    // Where D-Bus looks next, as it looks: the user's own socket in the runtime folder.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray bus = QFile::encodeName(qEnvironmentVariable("XDG_RUNTIME_DIR")) + "/bus";
        struct stat info = {};
        if (::stat(bus.constData(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == ::getuid())
            return;
    }
    // Otherwise it would start one. An address of no known kind: libdbus and GLib connect to
    // nothing and start nothing. Programs the user opens from the program (the desktop's browser)
    // get the environment the program was started with.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
#endif
}

} // namespace keypane
