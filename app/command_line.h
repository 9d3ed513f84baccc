// What the program makes of its command line, before the application object exists: nothing it
// does here may touch the window system, so --help and --version work without a desktop.
#pragma once

#include <optional>
#include <string>

namespace keypane {

// Answers --help and --version on standard output (status 0) and refuses an unknown option or
// argument (message on standard error, status 2). Returns nothing when the program may go on. Qt's
// own window-system options (-platform, -display, -style, ...) are let through for Qt, and the
// platform and display asked for are kept for whyNoWindowSystem.
std::optional<int> handleCommandLine(int argc, const char* const* argv);

// The one line that says why no window system started, once Qt has tried every plugin it would
// use and given up (qtReason: Qt's first word on it): for X11 and Wayland which display was not
// set or did not answer, with what to do; for any other platform Qt's reason.
std::string whyNoWindowSystem(const std::string& qtReason);

} // namespace keypane
