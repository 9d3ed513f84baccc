// What the program makes of its command line, before the application object exists: nothing it
// does here may touch the window system, so --help and --version work without a desktop.
#pragma once

#include <optional>

namespace keypane {

// Answers --help and --version on standard output (status 0), refuses an unknown option or
// argument (message on standard error, status 2), and says in one line what to do when the X11 or
// Wayland display that Qt would open is not set or does not answer (status 1). Returns nothing
// when the window may open. Qt's own window-system options (-platform, -display, -style, ...) are
// let through for Qt; with another platform (offscreen, vnc, a non-Unix system's own) no display
// is checked.
std::optional<int> handleCommandLine(int argc, const char* const* argv);

} // namespace keypane
