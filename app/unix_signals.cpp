#include "app/unix_signals.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <QApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace keypane {
namespace {

// The handler writes to the first socket, the event loop reads the second: Qt's documented way,
// since a signal handler may call no Qt function and nothing else that is not async-signal-safe.
int signalSockets[2] = {-1, -1};

extern "C" void onQuitSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
    errno = savedErrno;
}

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

} // namespace

void catchQuitSignals()
{
    if (signalSockets[0] != -1)
        return;
    // Non-blocking: a burst of signals never blocks the handler, and reading drains what came.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalSockets) != 0) {
        signalSockets[0] = signalSockets[1] = -1;
        return; // the signals keep their default action
    }
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kQuitSignals) {
        // A signal ignored at start stays ignored: nohup, or a shell's background job.
        struct sigaction previous = {};
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
}

void quitOnCaughtSignals(QCoreApplication& app)
{
    if (signalSockets[1] == -1)
        return;
    auto* notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char bytes[64];
        while (::read(signalSockets[1], bytes, sizeof bytes) > 0) {
        }
        // As the close box does; a window that refuses to close still ends with the event loop.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::closeAllWindows();
        QCoreApplication::quit();
    });
}

} // namespace keypane

#else

namespace keypane {
void catchQuitSignals() {}
void quitOnCaughtSignals(QCoreApplication&) {}
} // namespace keypane

#endif
