#include "pages/info/home_page.h"

#include "pages/info/explorer.h"
#include "resources/control_ids.h"

#include <QUrl>

using namespace keypane;

namespace {

// The layer leaves the browser control to the page; it takes the control's template geometry.
QWidget* makeBrowser(const ControlTemplate& control, QWidget* parent)
{
    if (control.kind != ControlKind::WebBrowser)
        return nullptr;
    return new CExplorer1(QUrl(CDialog3::homeAddress()), parent);
}

} // namespace

CDialog3::CDialog3(QWidget* parent) : DialogPage(kHomePageTemplate, parent, makeBrowser)
{
    m_browser = itemAs<CExplorer1>(ids::kBrowser);
}

QString CDialog3::homeAddress()
{
    return QStringLiteral(KEYPANE_HOME_URL);
}

void CDialog3::OnInitDialog()
{
    // Showing the page again never reloads it: whatever the user did in the browser stays.
    // Enter on the page itself is kept by the page and does nothing.
    m_browser->Navigate(homeAddress());
}
