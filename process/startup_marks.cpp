/*
 * Writes monotonic milliseconds to standard error, so two marks subtract to an elapsed time.
 */
#include "process/startup_marks.h"

#include <QtGlobal>

#include <cstdio>
#include <ctime>

namespace keypane {

void startupMark(const char* what)
{
    // Read once, at the first call: later environment changes have no effect, and an empty value
    // counts as unset.
    static const bool wanted = !qEnvironmentVariableIsEmpty("KEYPANE_STARTUP_MARKS");
    if (!wanted)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "keypane-startup %s %.1f\n", what,
                 double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6);
    std::fflush(stderr);
}

} // namespace keypane
