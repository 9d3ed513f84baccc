// What the program says while Qt starts its window system.
#pragma once

namespace keypane {

// From now until releaseStartupOutput, what Qt says and what the libraries below it write to
// standard error themselves (the X and Wayland client libraries do) wait. Should no window system
// start, Qt would abort with a core dump: the program ends instead with status 1 and one line of
// its own (whyNoWindowSystem), and what waited goes. Call before the application object is made.
void holdStartupOutput();

// Writes out what waited, in the order it came, and lets everything through from now on.
void releaseStartupOutput();

} // namespace keypane
