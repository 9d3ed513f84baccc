#include "app/keypane_app.h"
#include "process/hardening.h"

int main(int argc, char* argv[])
{
    keypane::hardenProcess(); // before any key exists: no core file, no other process reads our memory
    CkeypaneApp app(argc, argv);
    app.InitInstance();
    return 0;
}
