#include "pages/info/home_page.h"

#include "pages/info/home_view.h"
#include "resources/control_ids.h"

#include <QUrl>

namespace keypane {

namespace {

// The layer leaves the browser control to the page; it takes the control's template geometry.
QWidget* makeView(const ControlTemplate& control, QWidget* parent)
{
    if (control.kind != ControlKind::WebBrowser)
        return nullptr;
    return makeHomeView(QUrl(HomePage::homeAddress()), parent);
}

} // namespace

// Enter on the page itself is kept by the page and does nothing.
HomePage::HomePage(QWidget* parent)
    : DialogPage(kHomePageTemplate, parent, makeView), m_view(item(ids::kBrowser))
{
    m_view->setObjectName(QStringLiteral("homeView"));
}

QString HomePage::homeAddress()
{
    return QStringLiteral(KEYPANE_HOME_URL);
}

} // namespace keypane
