// SIGTERM, SIGINT and SIGHUP (a session ending, kill, Ctrl+C in a terminal) end the program as
// closing its window does: the window closes, the event loop returns and everything the program
// does at exit is done, with status 0. A signal ignored when the program starts (nohup) stays
// ignored. Does nothing where there are no Unix signals.
#pragma once

class QCoreApplication;

namespace keypane {

// Installs the handlers. Call before the application object exists: a signal that comes while
// the program starts waits for the event loop instead of killing the program.
void catchQuitSignals();

// Closes the windows and quits the event loop of app when one of those signals has come.
void quitOnCaughtSignals(QCoreApplication& app);

} // namespace keypane
