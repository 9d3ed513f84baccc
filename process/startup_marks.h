// Start-up marks for the start-up benchmark and test.
#pragma once

namespace keypane {

// Prints a start-up mark ("keypane-startup WHAT MS", monotonic clock) on standard error, only when
// the environment has KEYPANE_STARTUP_MARKS set; the start-up benchmark and test read them.
void startupMark(const char* what);

} // namespace keypane
