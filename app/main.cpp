#include "app/keypane_app.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    // The home page's web engine shares its OpenGL contexts with the widgets; this must be set
    // before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    CkeypaneApp app(argc, argv);
    app.InitInstance();
    return 0;
}
