#include "pages/info/home_page.h"

#include "pages/info/home_browser.h"

#include <QUrl>

namespace keypane {

HomePage::HomePage(QWidget* parent) : DialogPage({448, 335}, parent)
{
    m_browser = place(new HomeBrowser(QUrl(homeAddress())), {7, 7, 437, 321});
    m_browser->setObjectName(QStringLiteral("homeBrowser"));
    m_browser->setFocusPolicy(Qt::StrongFocus);
    m_browser->navigate(homeAddress());
}

QString HomePage::homeAddress()
{
    return QStringLiteral(KEYPANE_HOME_URL);
}

} // namespace keypane
