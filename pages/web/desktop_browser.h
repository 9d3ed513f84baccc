// Hands an address to the desktop's web browser, and nothing else of the program.
#pragma once

#include <QUrl>

namespace keypane {

// Opens url in the desktop's browser. On Linux through xdg-open, started as a stranger to the
// program: the environment the program was started with (not the settings it makes for Qt and the
// engine), standard streams on /dev/null, no other descriptor (none of the engine's sockets,
// shared memory or pipes, which would keep its helpers running as long as the browser does),
// default signal handling, in a session of its own, not a child of the program. Elsewhere through
// Qt's desktop services.
void openInDesktopBrowser(const QUrl& url);

} // namespace keypane
