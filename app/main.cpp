#include "app/keypane_app.h"

int main(int argc, char* argv[])
{
    CkeypaneApp app(argc, argv);
    app.InitInstance();
    return 0;
}
