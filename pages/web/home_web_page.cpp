#include "pages/web/home_web_page.h"

#include "dialogs/message_box.h"
#include "pages/info/home_address.h"
#include "pages/web/desktop_browser.h"

#include <QApplication>
#include <QClipboard>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <utility>

namespace keypane {

namespace {

// How long after a click or Enter on a link in the view its navigation may leave for the desktop's
// browser.
constexpr int kActivationMs = 1000;

// A page's alert shows at most this much of its text, in at most this many lines: a box of a few
// hundred pixels at most, wherever the page puts its line breaks.
constexpr int kMaxAlertLength = 500;
constexpr int kMaxAlertLines = 10;

QString alertText(const QString& message)
{
    QStringList lines = message.left(kMaxAlertLength).split(QLatin1Char('\n'));
    if (lines.size() > kMaxAlertLines)
        lines.resize(kMaxAlertLines);
    QString text = lines.join(QLatin1Char('\n'));
    if (!message.mid(text.size()).trimmed().isEmpty())
        text += QStringLiteral("…");
    return text;
}

HomeWebPage::DesktopOpener& desktopOpener()
{
    static HomeWebPage::DesktopOpener opener;
    return opener;
}

} // namespace

void HomeWebPage::setDesktopOpener(DesktopOpener opener)
{
    desktopOpener() = std::move(opener);
}

HomeWebPage::HomeWebPage(const QUrl& home, QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent)
{
    m_allowedOrigins.append(home);
    const bool bundled = isBundledAddress(home);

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

    // A script may copy in the handler of the user's click (a copy or cut command: the engine allows
    // it then, whatever the settings), and may put a text of its own on the clipboard in the copy
    // event of the user's copy. Every copy and cut event of every frame is stopped before the page
    // sees it, with nothing in it, so the engine writes nothing; the user's copies are the program's
    // (triggerAction). From a world of its own, which the page's scripts cannot reach. Replacing a
    // document (document.open, as for a frame the page writes itself) takes the window's listeners
    // away: they are put back as soon as the document has been emptied (the same listener again adds
    // nothing), in every frame of the page's origin too, which the engine may not have given this
    // script yet.
    QWebEngineScript refuseCopies;
    refuseCopies.setName(QStringLiteral("keypane-refuse-copies"));
    refuseCopies.setInjectionPoint(QWebEngineScript::DocumentCreation);
    refuseCopies.setWorldId(QWebEngineScript::ApplicationWorld);
    refuseCopies.setRunsOnSubFrames(true);
    refuseCopies.setSourceCode(QStringLiteral(R"({
  const refuse = e => { e.preventDefault(); e.stopImmediatePropagation(); };
  const watched = new WeakSet();
  const guard = w => {
    try {
      for (const type of ['copy', 'cut'])
        w.addEventListener(type, refuse, true);
      const d = w.document;
      if (watched.has(d))
        return;
      watched.add(d);
      new MutationObserver(() => {
        guard(w);
        for (const frame of d.querySelectorAll('iframe, frame, object, embed'))
          if (frame.contentWindow)
            guard(frame.contentWindow);
      }).observe(d, {childList: true, subtree: true});
    } catch (e) {
      // a frame of another origin, which has this script of its own
    }
  };
  guard(window);
})"));
    scripts().insert(refuseCopies);
    // A page that replaces its document in that click handler and copies at once does so before they
    // are back. So a write of the engine to the clipboard (the program's, as it owns it then) while
    // the view has the focus, which a script's copy needs, is taken off at once, before another
    // program can read it.
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, &HomeWebPage::takeOffScriptCopy);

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
    // A link that asks for a new window: a click on it that leaves the origin goes to the desktop's
    // browser. A script's window.open in a click handler is user initiated too: the link decides.
    connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
        const QUrl url = request.requestedUrl();
        if (request.isUserInitiated() && isWebAddress(url) && !isHomeOrigin(url) && takeUserActivation(url))
            openOutside(url);
    });
    // The engine reports the link under the pointer, or else the one with the keyboard focus; empty
    // when there is none.
    connect(this, &QWebEnginePage::linkHovered, this, [this](const QString& url) {
        m_reportedLink = url;
        if (std::exchange(m_awaitingPointerReport, false))
            m_linkAtClick = QUrl(url);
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
    if (action == Copy || action == Cut)
        copySelection(action == Cut);
    else if (!isRefusedAction(action))
        QWebEnginePage::triggerAction(action, checked);
}

void HomeWebPage::copySelection(bool cut)
{
    const QString text = selectedText();
    if (text.isEmpty())
        return;
    m_copying = true;
    QGuiApplication::clipboard()->setText(text);
    m_copying = false;
    if (cut) // what is selected in a field of the page goes, as the engine's own cut would take it
        runJavaScript(QStringLiteral("document.execCommand('delete')"), QWebEngineScript::ApplicationWorld);
}

void HomeWebPage::takeOffScriptCopy(QClipboard::Mode mode)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (mode != QClipboard::Clipboard || m_copying || !clipboard->ownsClipboard())
        return;
    const QWidget* view = QWebEngineView::forPage(this);
    const QWidget* focus = QApplication::focusWidget();
    if (view && focus && (focus == view || view->isAncestorOf(focus)))
        clipboard->clear(QClipboard::Clipboard);
}

bool HomeWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (isHomeOrigin(url))
        return true;
    // The server may redirect the very first request (to https, to another host name). Once a
    // response shows, its scripts could navigate too (reported as redirects as well): no more.
    if (isMainFrame && type == NavigationTypeRedirect && !m_firstCommitDone && isWebAddress(url)) {
        m_allowedOrigins.append(url);
        return true;
    }
    if (!isMainFrame) // a remote page's frames may come from elsewhere on the web; the guide's may not
        return isWebAddress(url) && !isBundledAddress(m_allowedOrigins.first());
    // A script's navigation is reported as a link click too, whatever input came before it: only the
    // link the user activated may leave.
    if (type == NavigationTypeLinkClicked && isWebAddress(url) && takeUserActivation(url))
        openOutside(url);
    return false;
}

void HomeWebPage::noteUserActivation(bool byPointer)
{
    m_activatedLink = QUrl(m_reportedLink);
    m_linkAtClick.clear();
    m_awaitingPointerReport = byPointer;
    m_activation = QDeadlineTimer(kActivationMs);
}

bool HomeWebPage::takeUserActivation(const QUrl& url)
{
    // Another address (a script's, in that link's click handler) leaves the activation for the link's own.
    if (m_activation.hasExpired() || (url != m_activatedLink && url != m_linkAtClick))
        return false;
    m_activation = QDeadlineTimer(); // spent
    return true;
}

void HomeWebPage::openOutside(const QUrl& url)
{
    m_openedOutside.append(url);
    if (desktopOpener())
        desktopOpener()(url);
    else
        openInDesktopBrowser(url);
}

bool HomeWebPage::allowDialog()
{
    if (++m_dialogs <= kMaxDialogs)
        return true;
    if (m_dialogs == kMaxDialogs + 1)
        emit tooManyDialogs();
    return false;
}

// An alert says plainly that it is the page's, not the program's, in its caption and its text. While
// the home page is not shown (another page of the window is), it is dropped: a box that came up then
// would take the keyboard from that page, mid-rune. (Waiting would hold the engine: a page's alert
// returns only once answered, and the engine runs none of its work until then.)
void HomeWebPage::javaScriptAlert(const QUrl& securityOrigin, const QString& message)
{
    QWidget* view = QWebEngineView::forPage(this);
    if (!allowDialog() || !view || !view->isVisible())
        return;
    const QString origin =
        securityOrigin
            .adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
            .toString();
    const QString text = alertText(message);
    // Owned by the window: the view refuses every dialog that it would own itself.
    messageBox(view->window(),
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

// Not to the program's standard error, where Qt would put them: a page that logs in a loop filled it
// at megabytes a second (a terminal, or the log file or journal of a desktop launcher), among the
// program's own warnings.
void HomeWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&)
{
}

QWebEnginePage* HomeWebPage::createWindow(WebWindowType)
{
    return nullptr; // no other windows, ever
}

QStringList HomeWebPage::chooseFiles(FileSelectionMode, const QStringList&, const QStringList&)
{
    return {}; // no page learns of the user's files
}

HomeRequestFilter::HomeRequestFilter(const QUrl& home, QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent), m_bundled(isBundledAddress(home))
{
}

void HomeRequestFilter::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    const QString scheme = info.requestUrl().scheme();
    const bool local = scheme == QLatin1String("qrc") || scheme == QLatin1String("file");
    info.block(m_bundled ? scheme != QLatin1String("qrc") : local);
}

} // namespace keypane
