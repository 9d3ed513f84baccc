#include "app/startup_output.h"

#include "app/command_line.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace keypane {

namespace {

QtMessageHandler g_qtHandler = nullptr;
bool g_holding = false;

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<HeldMessage> g_heldMessages;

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

void handleQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_holding && type == QtFatalMsg && message.contains(u"no Qt platform plugin could be initialized")) {
        // Qt's first word from its window-system plugins says why, when no display is to blame.
        QString qtReason = QStringLiteral("no window-system plugin started");
        for (const HeldMessage& held : std::as_const(g_heldMessages)) {
            if (held.category.startsWith("qt.qpa")) {
                qtReason = held.text.simplified();
                break;
            }
        }
        restoreStderr(false);
        std::fprintf(stderr, "%s\n", whyNoWindowSystem(qtReason.toStdString()).c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (g_holding && type != QtFatalMsg) {
        g_heldMessages.append({type, context.category, message});
        return;
    }
    g_qtHandler(type, context, message);
}

} // namespace

void holdStartupOutput()
{
    g_qtHandler = qInstallMessageHandler(handleQtMessage);
    g_holding = true;
    holdStderr();
}

void releaseStartupOutput()
{
    g_holding = false;
    restoreStderr(true);
    const QList<HeldMessage> held = std::exchange(g_heldMessages, {});
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        g_qtHandler(message.type, context, message.text);
    }
}

} // namespace keypane
