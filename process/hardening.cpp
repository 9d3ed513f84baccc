#include "process/hardening.h"
#include "process/windows_protection.h"

#include <atomic>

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

} // namespace

void hardenProcess()
{
#if defined(__unix__) || defined(__APPLE__)
    // Both limits: a process may raise its soft limit up to the hard one, so the hard one goes too.
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
#endif
#ifdef __linux__
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
#ifdef _WIN32
    protectWindowsProcess();
#endif
}

bool startBrowserEngine(const std::function<void()>& start)
{
    const bool allowed = !userInputTaken();
    g_engineStarting.store(true);
    start();
    g_engineStarting.store(false);
    return allowed;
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
