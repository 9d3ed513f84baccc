#include "pages/web/desktop_browser.h"

#include <QDesktopServices>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#endif

namespace keypane {

#ifdef Q_OS_LINUX
namespace {

// The environment the program was started with, as the kernel keeps it (what the program has set
// since, for Qt and the engine, is not in it), less the start-up notification tokens: those were for
// the program's own window.
QProcessEnvironment startEnvironment()
{
    QProcessEnvironment environment;
    QFile file(QStringLiteral("/proc/self/environ"));
    if (!file.open(QIODevice::ReadOnly))
        return QProcessEnvironment::systemEnvironment();
    for (const QByteArray& entry : file.readAll().split('\0')) {
        const qsizetype equals = entry.indexOf('=');
        if (equals > 0)
            environment.insert(QString::fromLocal8Bit(entry.left(equals)),
                               QString::fromLocal8Bit(entry.mid(equals + 1)));
    }
    environment.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
    environment.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
    return environment;
}

// Runs program in a grandchild of a short-lived child, so that the browser it may start belongs to
// no process of ours. Between fork and exec only async-signal-safe calls: the program has threads.
// QProcess::startDetached would pass on every descriptor not marked close-on-exec, and the engine
// leaves many unmarked for its own helpers.
void startAsStranger(const QByteArray& program, QList<QByteArray> arguments, QList<QByteArray> environment)
{
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (QByteArray& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    // Above the standard streams, which it replaces (were one of them closed, open would give its number).
    const int opened = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const int null = opened < 0 ? -1 : ::fcntl(opened, F_DUPFD_CLOEXEC, 3);
    if (opened >= 0)
        ::close(opened);
    if (null < 0)
        return;
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        if (::fork() != 0)
            ::_exit(0);
        for (int fd = 0; fd < 3; ++fd)
            ::dup2(null, fd);
        ::closefrom(3);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int number = 1; number < NSIG; ++number) {
            struct sigaction action = {};
            if (::sigaction(number, nullptr, &action) == 0 && action.sa_handler == SIG_IGN)
                ::signal(number, SIG_DFL); // ignored signals would stay ignored across exec
        }
        ::execve(program.constData(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(null);
    if (child < 0)
        return;
    // The child ends at once, once it has forked.
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

} // namespace
#endif

// xdg-open, not Qt's desktop services, which start it with the program's own environment: its
// settings (no OpenGL for the window system, no shader cache, the engine's flags) would reach the
// browser, and a browser built on Qt would take them.
void openInDesktopBrowser(const QUrl& url)
{
#ifdef Q_OS_LINUX
    const QProcessEnvironment environment = startEnvironment();
    const QString opener = QStandardPaths::findExecutable(
        QStringLiteral("xdg-open"), environment.value(QStringLiteral("PATH")).split(QLatin1Char(':')));
    if (!opener.isEmpty()) {
        QList<QByteArray> entries;
        for (const QString& entry : environment.toStringList())
            entries << QFile::encodeName(entry);
        const QByteArray program = QFile::encodeName(opener);
        startAsStranger(program, {program, url.toEncoded()}, entries);
        return;
    }
#endif
    QDesktopServices::openUrl(url);
}

} // namespace keypane
