#include "process/hardening.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace keypane {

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
}

} // namespace keypane
