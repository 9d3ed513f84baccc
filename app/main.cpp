#include "app/command_line.h"
#include "app/keypane_app.h"
#include "app/unix_signals.h"

int main(int argc, char* argv[])
{
    if (const auto status = keypane::handleCommandLine(argc, argv))
        return *status;
    keypane::catchQuitSignals();
    CkeypaneApp app(argc, argv);
    keypane::quitOnCaughtSignals(app);
    app.InitInstance();
    return 0;
}
