#include "pages/info/home_page.h"

#include "pages/info/home_browser.h"
#include "resources/control_ids.h"

#include <QUrl>

namespace keypane {

namespace {

// The layer leaves the browser control to the page; it takes the control's template geometry.
QWidget* makeBrowser(const ControlTemplate& control, QWidget* parent)
{
    if (control.kind != ControlKind::WebBrowser)
        return nullptr;
    return new HomeBrowser(QUrl(HomePage::homeAddress()), parent);
}

} // namespace

HomePage::HomePage(QWidget* parent)
    : DialogPage(kHomePageTemplate, parent, makeBrowser), m_browser(itemAs<HomeBrowser>(ids::kBrowser))
{
    m_browser->setObjectName(QStringLiteral("homeBrowser"));
    // Enter on the page itself is kept by the page and does nothing.
    m_browser->navigate(homeAddress());
}

QString HomePage::homeAddress()
{
    return QStringLiteral(KEYPANE_HOME_URL);
}

} // namespace keypane
