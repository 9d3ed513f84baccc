#include "process/hardening.h"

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

void setDumpable([[maybe_unused]] bool dumpable)
{
#ifdef __linux__
    prctl(PR_SET_DUMPABLE, dumpable ? 1 : 0, 0, 0, 0);
#endif
}

} // namespace

void hardenProcess()
{
#if defined(__unix__) || defined(__APPLE__)
    // Both limits: a process may raise its soft limit up to the hard one, so the hard one goes too.
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
#endif
    setDumpable(false);
}

bool startBrowserEngine(const std::function<void()>& start)
{
    const bool dumpable = !userInputTaken();
    if (dumpable)
        setDumpable(true);
    start();
    setDumpable(false);
    return dumpable;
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
