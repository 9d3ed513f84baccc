/*
 * Asks the system for no core files and a non-dumpable process, then decides when a cloned copy
 * may lift the latter for itself. Two flags carry that decision: one is up only while the engine's
 * start function runs, the other is set by user input and never cleared here. cloneMayTurnDumpable
 * reads both, and startBrowserEngine compares the copies' count before and after the start to tell
 * whether any copy used the permission.
 */
#include "process/hardening.h"
#include "process/windows_protection.h"

#include <QCoreApplication>
#include <QString>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace keypane {

namespace {

std::atomic<bool> g_userInputTaken{false};
std::atomic<bool> g_engineStarting{false};
// Constant-initialised, so a static initialiser in another file can set it without its being
// overwritten later.
std::atomic<int (*)()> g_engineCloneWatch{nullptr};

// The program's own name, for what it says on standard error.
const char* programName()
{
#ifdef __GLIBC__
    return program_invocation_short_name;
#else
    return "keypane";
#endif
}

[[maybe_unused]] void sayRefused(const char* what, int error)
{
    std::fprintf(stderr, "%s: %s: %s\n", programName(), what, std::strerror(error));
}

int engineCopiesTurnedDumpable()
{
    const auto watch = g_engineCloneWatch.load();
    return watch ? watch() : 0;
}

} // namespace

void hardenProcess()
{
#if defined(__unix__) || defined(__APPLE__)
    // Both limits: a process may raise its soft limit up to the hard one, so the hard one goes too.
    const rlimit none{0, 0};
    if (setrlimit(RLIMIT_CORE, &none) != 0)
        sayRefused("core files stay on (setrlimit refused)", errno);
#endif
#ifdef __linux__
    if (prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) != 0)
        sayRefused("other processes of the user may still read its memory (PR_SET_DUMPABLE refused)", errno);
#endif
#ifdef _WIN32
    protectWindowsProcess();
#endif
}

bool startBrowserEngine(const std::function<void()>& start)
{
    // Read before start runs: input arriving meanwhile ends the permission in
    // cloneMayTurnDumpable, but the result still tells how things stood at the beginning.
    const bool allowed = !userInputTaken();
    const int before = engineCopiesTurnedDumpable();
    g_engineStarting.store(true);
    start();
    g_engineStarting.store(false);
    // With no watch set, both counts are 0, so the message appears then too.
    if (allowed && !browserSandboxTurnedOff() && engineCopiesTurnedDumpable() == before)
        std::fprintf(stderr,
                     "%s: the browser engine's sandbox started without namespaces of its own (no copy of the "
                     "program passed through its clone() and open64()); the page runs with the sandbox's "
                     "seccomp filter only\n",
                     programName());
    return allowed;
}

void setEngineCloneWatch(int (*copiesTurnedDumpable)())
{
    g_engineCloneWatch.store(copiesTurnedDumpable);
}

bool browserSandboxTurnedOff()
{
    if (!qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        return true;
    const QString flags = qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS");
    // Compared as whole words between spaces: a longer flag that merely begins with this text does
    // not count.
    if (flags.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(QLatin1String("--no-sandbox")))
        return true;
    // arguments() needs the application object; before it exists the command line is left out of
    // the answer.
    return QCoreApplication::instance() &&
           QCoreApplication::arguments().contains(QLatin1String("--no-sandbox"));
}

bool cloneMayTurnDumpable()
{
    return g_engineStarting.load() && !userInputTaken();
}

void noteUserInput()
{
    g_userInputTaken.store(true, std::memory_order_relaxed);
}

bool userInputTaken()
{
    return g_userInputTaken.load(std::memory_order_relaxed);
}

bool processDumpable()
{
#ifdef __linux__
    return prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 1;
#else
    return false;
#endif
}

} // namespace keypane
