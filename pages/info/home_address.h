// What kind of address the home page and its links hold.
#pragma once

#include <QUrl>

namespace keypane {

// An address of the web (http or https): the only kind a link may hand to the desktop's browser,
// and the kind of home address the web view module shows.
inline bool isWebAddress(const QUrl& url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// An address inside the program (qrc:): the bundled guide.
inline bool isBundledAddress(const QUrl& url)
{
    return url.scheme() == QLatin1String("qrc");
}

} // namespace keypane
