#include "pages/web/home_browser.h"

#include "process/startup_marks.h"

#include "dialogs/message_box.h"

#include <QApplication>
#include <QChildEvent>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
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

// How long after a click or key press in the view one navigation may leave for the desktop's browser.
constexpr int kActivationMs = 1000;

// A page's alert shows at most this much of its text.
constexpr int kMaxAlertLength = 500;

// Flags for the engine's start. No audio device or sound server: a page's microphone or sound
// request would otherwise start the sound server's client, which writes under the user's home.
const char kEngineFlags[] = "--disable-audio-output";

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
        if (request.isUserInitiated() && isWebScheme(url) && !isHomeOrigin(url) && takeUserActivation())
            openOutside(url);
    });
    // The address changes when a response is shown; redirects of the first request come before.
    connect(this, &QWebEnginePage::urlChanged, this, [this] { m_firstCommitDone = true; });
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
    // The server may redirect the very first request (to https, to another host name). Once a
    // response shows, its scripts could navigate too (reported as redirects as well): no more.
    if (isMainFrame && type == NavigationTypeRedirect && !m_firstCommitDone && isWebScheme(url)) {
        m_allowedOrigins.append(url);
        return true;
    }
    if (!isMainFrame) // a remote page's frames may come from elsewhere on the web; the guide's may not
        return isWebScheme(url) && !isBundled(m_allowedOrigins.first());
    // A script's navigation is reported as a link click too: only the user's input tells them apart.
    if (type == NavigationTypeLinkClicked && isWebScheme(url) && takeUserActivation())
        openOutside(url);
    return false;
}

void HomeWebPage::noteUserActivation()
{
    m_activation = QDeadlineTimer(kActivationMs);
}

bool HomeWebPage::takeUserActivation()
{
    if (m_activation.hasExpired())
        return false;
    m_activation = QDeadlineTimer(); // spent
    return true;
}

void HomeWebPage::openOutside(const QUrl& url)
{
    m_openedOutside.append(url);
    QDesktopServices::openUrl(url);
}

bool HomeWebPage::allowDialog()
{
    if (++m_dialogs <= kMaxDialogs)
        return true;
    if (m_dialogs == kMaxDialogs + 1)
        emit tooManyDialogs();
    return false;
}

// An alert says plainly that it is the page's, not the program's, in its caption and its text.
void HomeWebPage::javaScriptAlert(const QUrl& securityOrigin, const QString& message)
{
    if (!allowDialog())
        return;
    const QString origin =
        securityOrigin
            .adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
            .toString();
    QString text = message.left(kMaxAlertLength);
    if (message.size() > kMaxAlertLength)
        text += QStringLiteral("…");
    messageBox(QWebEngineView::forPage(this),
               QString::fromUtf8("以下是网页 %1 显示的消息，不是 keypane 的：\n\n%2").arg(origin, text),
               QString::fromUtf8("网页消息 - %1").arg(origin));
}

// A page asks nothing of the user: a box over the window could pass for the program's own.
bool HomeWebPage::javaScriptConfirm(const QUrl&, const QString&)
{
    allowDialog();
    return false;
}

bool HomeWebPage::javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*)
{
    allowDialog();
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
        const int key = static_cast<QKeyEvent*>(event)->key();
        activation = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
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

// The web view draws through Qt Quick; its software scene graph spares the window OpenGL
// compositing, and the process Mesa's LLVM (about 65 MB). Chosen once, before the first view, unless
// the user chose a scene graph; the program then has the window system's OpenGL off to match.
static void chooseSceneGraph()
{
    static const bool chosen = [] {
        if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND") && !qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();
    Q_UNUSED(chosen);
}

HomeBrowser::HomeBrowser(const QUrl& home, QWidget* parent, EngineStarter startEngine)
    : QWidget(parent), m_home(home), m_startEngine(std::move(startEngine))
{
    chooseSceneGraph();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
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
    static bool engineStarted = false;
    if (!std::exchange(engineStarted, true)) {
        // The engine reads its flags once, when the view's profile starts it; programs started
        // later (the desktop's browser) get the environment as it was.
        const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        const bool flagsSet = qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                flags.isEmpty() ? QByteArray(kEngineFlags) : flags + ' ' + kEngineFlags);
        // Its sandbox needs this process dumpable for that moment.
        const auto start = [this] { m_view = new HomeWebView(m_home, this); };
        if (m_startEngine)
            m_startEngine(start);
        else
            start();
        if (flagsSet)
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
        else
            qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    } else {
        m_view = new HomeWebView(m_home, this);
    }
    layout()->addWidget(m_view);
    m_view->show();
    setFocusProxy(m_view);
    connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (!std::exchange(m_loadedOnce, true))
            startupMark(ok ? "home-loaded" : "home-failed");
    });
    // A page that crashed, went blank (about:blank is not asked of the program) or keeps showing
    // dialogs gives way to a notice. Queued: the view goes, and its page must not be in a call.
    HomeWebPage* page = m_view->homePage();
    connect(
        page, &QWebEnginePage::renderProcessTerminated, this,
        [this, page] { stopPage(page, QString::fromUtf8("首页的网页意外停止了运行。")); },
        Qt::QueuedConnection);
    connect(
        page, &QWebEnginePage::urlChanged, this,
        [this, page](const QUrl& url) {
            if (!url.isEmpty() && !page->isHomeOrigin(url))
                stopPage(page, QString::fromUtf8("首页的网页变成了空白页。"));
        },
        Qt::QueuedConnection);
    connect(
        page, &HomeWebPage::tooManyDialogs, this,
        [this, page] { stopPage(page, QString::fromUtf8("首页的网页一再弹出对话框，已被停止。")); },
        Qt::QueuedConnection);
    if (!m_pending.isEmpty())
        m_view->load(QUrl(std::exchange(m_pending, QString())));
    emit viewCreated();
}

void HomeBrowser::stopPage(HomeWebPage* page, const QString& why)
{
    if (!m_view || m_view->homePage() != page)
        return; // that view has gone already
    const bool hadFocus = m_view->isAncestorOf(QApplication::focusWidget()) || m_view->hasFocus();
    setFocusProxy(nullptr);
    m_view->hide();
    m_view->deleteLater(); // with its page; the engine ends the page's renderer
    m_view = nullptr;

    m_stopNotice = new QWidget(this);
    auto* column = new QVBoxLayout(m_stopNotice);
    column->addStretch();
    auto* text = new QLabel(why, m_stopNotice);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    m_reloadButton = new QPushButton(QString::fromUtf8("重新载入"), m_stopNotice);
    column->addWidget(m_reloadButton, 0, Qt::AlignCenter);
    column->addStretch();
    connect(m_reloadButton, &QPushButton::clicked, this, &HomeBrowser::reload);
    layout()->addWidget(m_stopNotice);
    m_stopNotice->show();
    setFocusProxy(m_reloadButton);
    if (hadFocus)
        m_reloadButton->setFocus();
}

void HomeBrowser::reload()
{
    if (!m_stopNotice)
        return;
    const bool hadFocus = m_reloadButton->hasFocus();
    setFocusProxy(nullptr);
    m_stopNotice->hide();
    m_stopNotice->deleteLater();
    m_stopNotice = nullptr;
    m_reloadButton = nullptr;
    m_pending = m_requested.isEmpty() ? m_home.toString() : m_requested.last();
    createView();
    if (hadFocus && m_view)
        m_view->setFocus();
}

} // namespace keypane
