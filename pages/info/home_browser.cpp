#include "pages/info/home_browser.h"

#include "app/startup_marks.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QQuickWindow>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

#include <cstdio>
#include <ctime>
#include <utility>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace keypane {

namespace {

bool isWebScheme(const QUrl& url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

bool isBundled(const QUrl& home)
{
    return home.scheme() == QLatin1String("qrc");
}

// Every request of every frame passes here. The bundled guide reaches nothing but the program's own
// resources; a remote home page reaches no local file or resource.
class RequestFilter : public QWebEngineUrlRequestInterceptor {
public:
    RequestFilter(bool bundled, QObject* parent) : QWebEngineUrlRequestInterceptor(parent), m_bundled(bundled)
    {
    }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QString scheme = info.requestUrl().scheme();
        const bool local = scheme == QLatin1String("qrc") || scheme == QLatin1String("file");
        info.block(m_bundled ? scheme != QLatin1String("qrc") : local);
    }

private:
    bool m_bundled;
};

} // namespace

HomeWebPage::HomeWebPage(const QUrl& home, QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent)
{
    m_allowedOrigins.append(home);
    const bool bundled = isBundled(home);

    QWebEngineSettings* s = settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, !bundled); // the guide needs no script
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    s->setAttribute(QWebEngineSettings::AllowWindowActivationFromJavaScript, false);
    s->setAttribute(QWebEngineSettings::LocalStorageEnabled, false); // would create files even off the record
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    s->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    s->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    s->setAttribute(QWebEngineSettings::AllowGeolocationOnInsecureOrigins, false);
    s->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    // mailto:, ssh: and the like are never handed to other programs.
    s->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);

    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, Feature feature) {
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
    connect(this, &QWebEnginePage::fullScreenRequested, this,
            [](QWebEngineFullScreenRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    // A link that asks for a new window: a click that leaves the origin goes to the desktop's browser.
    connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
        const QUrl url = request.requestedUrl();
        if (request.isUserInitiated() && isWebScheme(url) && !isHomeOrigin(url)) {
            m_openedOutside.append(url);
            QDesktopServices::openUrl(url);
        }
    });
    connect(this, &QWebEnginePage::loadFinished, this, [this] { m_firstLoadDone = true; });
}

bool HomeWebPage::isHomeOrigin(const QUrl& url) const
{
    for (const QUrl& origin : m_allowedOrigins) {
        if (url.scheme() == origin.scheme() && url.host() == origin.host() && url.port() == origin.port())
            return true;
    }
    return false;
}

bool HomeWebPage::isRefusedAction(WebAction action)
{
    switch (action) {
    case OpenLinkInNewWindow:
    case OpenLinkInNewTab:
    case OpenLinkInNewBackgroundTab:
    case DownloadLinkToDisk:
    case DownloadImageToDisk:
    case DownloadMediaToDisk:
    case InspectElement:
    case SavePage:
    case ViewSource:
        return true;
    default:
        return false;
    }
}

void HomeWebPage::triggerAction(WebAction action, bool checked)
{
    if (!isRefusedAction(action))
        QWebEnginePage::triggerAction(action, checked);
}

bool HomeWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (isHomeOrigin(url))
        return true;
    // A remote home address may redirect once it is asked for (to https, to another host name).
    if (isMainFrame && type == NavigationTypeRedirect && !m_firstLoadDone && isWebScheme(url)) {
        m_allowedOrigins.append(url);
        return true;
    }
    if (!isMainFrame) // a remote page's frames may come from elsewhere on the web; the guide's may not
        return isWebScheme(url) && !isBundled(m_allowedOrigins.first());
    if (type == NavigationTypeLinkClicked && isWebScheme(url)) {
        m_openedOutside.append(url);
        QDesktopServices::openUrl(url);
    }
    return false;
}

QWebEnginePage* HomeWebPage::createWindow(WebWindowType)
{
    return nullptr; // no other windows, ever
}

QStringList HomeWebPage::chooseFiles(FileSelectionMode, const QStringList&, const QStringList&)
{
    return {}; // no page learns of the user's files
}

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
    m_profile->setUrlRequestInterceptor(new RequestFilter(isBundled(home), m_profile));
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

QString webEngineStartProblem()
{
#ifdef Q_OS_UNIX
    if (getuid() != 0 && geteuid() != 0)
        return {};
    // The ways a user may turn the sandbox off for the engine; the program never does it itself.
    if (!qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        return {};
    const QString flags = qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS");
    if (flags.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(QLatin1String("--no-sandbox")))
        return {};
    if (QCoreApplication::arguments().contains(QLatin1String("--no-sandbox")))
        return {};
    return QString::fromUtf8("首页的使用指南没有显示。\n\n"
                             "本程序正以 root（系统管理员）身份运行，而内置浏览器出于安全考虑，"
                             "不允许在 root 身份下开启它的沙箱，因此没有启动。\n\n"
                             "请以普通用户身份启动 keypane，即可看到使用指南。"
                             "加密、解密、小工具和关于各页不受影响，可以照常使用。");
#else
    return {};
#endif
}

HomeBrowser::HomeBrowser(const QUrl& home, QWidget* parent) : QWidget(parent), m_home(home)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // With Qt Quick's software scene graph the view can come after the first paint (paintEvent)
    // without the window being made anew; with OpenGL it would flicker, so it comes at once.
    if (QQuickWindow::sceneGraphBackend() != QLatin1String("software"))
        createView();
}

HomeBrowser::~HomeBrowser() = default;

void HomeBrowser::navigate(const QString& address)
{
    m_requested.append(address);
    if (m_view)
        m_view->load(QUrl(address));
    else
        m_pending = address;
}

void HomeBrowser::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (m_view || m_notice)
        return;
    // Until the view is in place (a few tenths of a second), the page says what is coming.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("正在载入…"));
    if (m_scheduled)
        return;
    // Painting happens before the frame reaches the screen; a queued call runs after it has.
    m_scheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            startupMark("window-painted");
            createView();
        },
        Qt::QueuedConnection);
}

void HomeBrowser::createView()
{
    if (m_view || m_notice)
        return;
    if (const QString problem = webEngineStartProblem(); !problem.isEmpty()) {
        m_notice = new QLabel(problem, this);
        m_notice->setTextFormat(Qt::PlainText);
        m_notice->setWordWrap(true);
        m_notice->setAlignment(Qt::AlignCenter);
        m_notice->setMargin(24);
        m_notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout()->addWidget(m_notice);
        m_notice->show(); // at once, not on the next turn of the event loop
        setFocusProxy(nullptr);
        startupMark("home-notice");
        emit viewCreated();
        return;
    }
    m_view = new HomeWebView(m_home, this);
    layout()->addWidget(m_view);
    m_view->show();
    setFocusProxy(m_view);
    connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (!std::exchange(m_loadedOnce, true))
            startupMark(ok ? "home-loaded" : "home-failed");
    });
    if (!m_pending.isEmpty())
        m_view->load(QUrl(std::exchange(m_pending, QString())));
    emit viewCreated();
}

} // namespace keypane
