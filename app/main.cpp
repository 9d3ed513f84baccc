#include "app/application.h"
#include "app/command_line.h"
#include "app/unix_signals.h"
#include "process/hardening.h"

int main(int argc, char* argv[])
{
    keypane::hardenProcess(); // before any key exists: no core file, no other process reads our memory
    if (const auto status = keypane::handleCommandLine(argc, argv))
        return *status;
    keypane::catchQuitSignals();
    keypane::Application app(argc, argv);
    keypane::quitOnCaughtSignals(app);
    app.run();
    return 0;
}
