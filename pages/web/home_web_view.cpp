#include "pages/web/home_web_view.h"

#include "pages/web/home_web_page.h"

#include <QChildEvent>
#include <QContextMenuEvent>
#include <QDialog>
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

namespace {

// A dialog window the view is given as a child: one of the program's own that the engine shows for a
// page, such as Qt's colour dialog for a colour input. The page's own select lists, date pickers and
// suggestions are popups, and its touch handles tool windows: those stay.
bool isProgramDialog(const QWidget* widget)
{
    return widget->isWindow() && (widget->windowType() == Qt::Dialog || widget->windowType() == Qt::Sheet);
}

} // namespace

// The view's own widget (Chromium's drawing surface) receives the user's clicks and keys. A dialog of
// the program's own for a page (Qt's colour dialog, with its screen colour picker and its custom
// colours kept in a settings file at quit) is refused: never on screen, not even as the desktop's
// native dialog, and cancelled as soon as it is shown.
void HomeWebView::childEvent(QChildEvent* event)
{
    QWebEngineView::childEvent(event);
    if (!event->added() || !event->child()->isWidgetType())
        return;
    auto* child = static_cast<QWidget*>(event->child());
    child->installEventFilter(this);
    if (isProgramDialog(child)) // still being made: its flags are set, its own class not yet
        child->setAttribute(Qt::WA_DontShowOnScreen);
}

bool HomeWebView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && isProgramDialog(static_cast<QWidget*>(watched))) {
        auto* window = static_cast<QWidget*>(watched);
        window->setAttribute(Qt::WA_DontShowOnScreen); // a child made a window after it was added
        // Not modal either: Qt lists a modal window that is not on screen as blocking the others, and
        // would keep it listed after it has gone.
        window->setWindowModality(Qt::NonModal);
        if (auto* dialog = qobject_cast<QDialog*>(window))
            QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
        return false;
    }
    if (event->type() == QEvent::KeyPress && takeCopyKey(static_cast<QKeyEvent*>(event)))
        return true;
    bool activation = false;
    bool byPointer = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        activation = byPointer = mouse->button() == Qt::LeftButton || mouse->button() == Qt::MiddleButton;
        m_releasedAt = mouse->position();
    } else if (event->type() == QEvent::KeyPress) {
        // Enter follows a focused link; Space does not (it types, or presses a button).
        const int key = static_cast<QKeyEvent*>(event)->key();
        activation = key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    if (m_page && activation)
        m_page->noteUserActivation(byPointer);
    else if (m_page && isFurtherInput(event))
        m_page->noteFurtherInput();
    return QWebEngineView::eventFilter(watched, event);
}

bool HomeWebView::isFurtherInput(const QEvent* event) const
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        return true;
    case QEvent::MouseMove:
        return static_cast<const QMouseEvent*>(event)->position() != m_releasedAt;
    default:
        return false;
    }
}

// The user's copy and cut keys copy through the page's actions, by the program, not the engine's
// (whose copy the page could fill with a text of its own).
bool HomeWebView::takeCopyKey(const QKeyEvent* key)
{
    if (!m_page)
        return false;
    if (key->matches(QKeySequence::Copy))
        m_page->triggerAction(QWebEnginePage::Copy);
    else if (key->matches(QKeySequence::Cut))
        m_page->triggerAction(QWebEnginePage::Cut);
    else
        return false;
    return true;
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
