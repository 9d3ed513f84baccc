#include "pages/web/web_view_plugin.h"

#include "pages/web/home_browser.h"

#include <QUrl>

namespace keypane {

QWidget* WebViewPlugin::createHomeView(const QUrl& home, QWidget* parent, const EngineStarter& startEngine)
{
    auto* browser = new HomeBrowser(home, parent, startEngine);
    browser->navigate(home.toString());
    browser->createView(); // the window has been painted already
    return browser;
}

} // namespace keypane
