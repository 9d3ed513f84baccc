#include "pages/web/home_web_view.h"

#include "pages/web/home_web_page.h"

#include <QChildEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

namespace keypane {

HomeWebView::HomeWebView(const QUrl& home, QWidget* parent)
    : QWebEngineView(parent), m_profile(new QWebEngineProfile(this)) // no storage name: off the record
{
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    m_profile->setSpellCheckEnabled(false);
    // Even off the record, a page's database and storage calls make the engine create its folders
    // under the user's data folder. Under /dev/null no folder can be made, so those calls fail
    // instead and nothing is written.
    m_profile->setPersistentStoragePath(QStringLiteral("/dev/null/keypane"));
    m_profile->setUrlRequestInterceptor(new HomeRequestFilter(home, m_profile));
    connect(m_profile, &QWebEngineProfile::downloadRequested, this,
            [](QWebEngineDownloadRequest* download) { download->cancel(); });
    m_page = new HomeWebPage(home, m_profile, this);
    setPage(m_page);
    setAcceptDrops(false);

    struct Named {
        QWebEnginePage::WebAction action;
        const char* text;
    };
    for (const Named& n : {Named{QWebEnginePage::Back, "后退"}, Named{QWebEnginePage::Forward, "前进"},
                           Named{QWebEnginePage::Reload, "重新载入"}, Named{QWebEnginePage::Copy, "复制"}})
        pageAction(n.action)->setText(QString::fromUtf8(n.text));
}

HomeWebView::~HomeWebView()
{
    // A page must not outlive its profile; deleting the page also unbinds it from this view.
    delete m_page;
    delete m_profile;
}

// The view's own widget (Chromium's drawing surface) receives the user's clicks and keys.
void HomeWebView::childEvent(QChildEvent* event)
{
    QWebEngineView::childEvent(event);
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
}

bool HomeWebView::eventFilter(QObject* watched, QEvent* event)
{
    bool activation = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        activation = button == Qt::LeftButton || button == Qt::MiddleButton;
    } else if (event->type() == QEvent::KeyPress) {
        // Enter follows a focused link; Space does not (it types, or presses a button).
        const int key = static_cast<QKeyEvent*>(event)->key();
        activation = key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    if (activation && m_page)
        m_page->noteUserActivation();
    return QWebEngineView::eventFilter(watched, event);
}

QMenu* HomeWebView::createHomeContextMenu()
{
    auto* menu = new QMenu(this);
    for (auto action : {QWebEnginePage::Back, QWebEnginePage::Forward, QWebEnginePage::Reload})
        menu->addAction(pageAction(action));
    menu->addSeparator();
    menu->addAction(pageAction(QWebEnginePage::Copy));
    return menu;
}

void HomeWebView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createHomeContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// Files and addresses dropped on the view are neither opened nor handed to the page.
void HomeWebView::dragEnterEvent(QDragEnterEvent* event)
{
    event->ignore();
}

void HomeWebView::dragMoveEvent(QDragMoveEvent* event)
{
    event->ignore();
}

void HomeWebView::dropEvent(QDropEvent* event)
{
    event->ignore();
}

} // namespace keypane
