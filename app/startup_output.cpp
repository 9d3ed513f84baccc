#include "app/startup_output.h"

#include "app/command_line.h"
#include "process/qt_messages.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace keypane {

namespace {

#ifdef Q_OS_UNIX
// Standard error while output is held: a pipe that nobody reads until the release (what does not
// fit in it is lost rather than block the program), and the real one, kept aside.
int g_realStderr = -1;
int g_heldStderr = -1;

void holdStderr()
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    std::fflush(stderr);
    g_realStderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (g_realStderr < 0 || dup2(ends[1], STDERR_FILENO) < 0) {
        close(ends[0]);
        close(ends[1]);
        if (g_realStderr >= 0)
            close(std::exchange(g_realStderr, -1));
        return;
    }
    close(ends[1]);
    g_heldStderr = ends[0];
}

// Puts the real standard error back; with keep, what was written meanwhile goes out first.
void restoreStderr(bool keep)
{
    if (g_realStderr < 0)
        return;
    std::fflush(stderr);
    dup2(g_realStderr, STDERR_FILENO);
    close(std::exchange(g_realStderr, -1));
    char buffer[4096];
    ssize_t got;
    while ((got = read(g_heldStderr, buffer, sizeof buffer)) > 0) {
        if (keep && write(STDERR_FILENO, buffer, size_t(got)) != got)
            break;
    }
    close(std::exchange(g_heldStderr, -1));
}
#else
void holdStderr() {}
void restoreStderr(bool) {}
#endif

// Should no window system start, Qt would abort with a core dump: the program ends instead with
// status 1 and one line of its own, and what waited goes.
void endWithoutWindowSystem(const QString& message, const QList<QtMessage>& held)
{
    if (!message.contains(u"no Qt platform plugin could be initialized"))
        return;
    // Qt's first word from its window-system plugins says why, when no display is to blame.
    QString qtReason = QStringLiteral("no window-system plugin started");
    for (const QtMessage& waited : held) {
        if (waited.category.startsWith("qt.qpa")) {
            qtReason = waited.text.simplified();
            break;
        }
    }
    restoreStderr(false);
    std::fprintf(stderr, "%s\n", whyNoWindowSystem(qtReason.toStdString()).c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

void holdStartupOutput()
{
    holdQtMessages(endWithoutWindowSystem);
    holdStderr();
}

void releaseStartupOutput()
{
    restoreStderr(true);
    releaseQtMessages();
}

} // namespace keypane
