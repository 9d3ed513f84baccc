/*
 * The constructor hands the built-in address to makeHomeView, whose choice of view fills the page.
 */
#include "pages/info/home_page.h"

#include "pages/info/home_view.h"

#include <QUrl>

namespace keypane {

HomePage::HomePage(QWidget* parent) : DialogPage({448, 335}, parent)
{
    m_view = place(makeHomeView(QUrl(homeAddress()), nullptr), {7, 7, 437, 321});
    m_view->setObjectName(QStringLiteral("homeView"));
    // A WebHomeView later passes this focus on to the module's view by proxy.
    m_view->setFocusPolicy(Qt::StrongFocus);
}

QString HomePage::homeAddress()
{
    return QStringLiteral(KEYPANE_HOME_URL);
}

} // namespace keypane
