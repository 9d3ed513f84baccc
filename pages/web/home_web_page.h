// The home page's web page and its rules: where it may navigate, what it may ask of the user,
// and which of its requests reach the network.
#pragma once

#include <QClipboard>
#include <QDeadlineTimer>
#include <QList>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>
#include <functional>

class QWebEngineProfile;

namespace keypane {

// The web view's rules. The page stays on the home address's origin (and where the server
// redirected the very first request): a link leaving it opens in the desktop's browser (http and
// https only) when the user has just clicked it or pressed Enter on it, once per such input; anything
// else leaving it does nothing, a script's navigation after the user's input included. No new windows,
// downloads, saving, source views, drops, file choosers, permissions or sound; no prompt or confirm boxes,
// and alerts say they come from the page (none while the view is hidden). Its scripts cannot write the
// clipboard, and its console messages go nowhere. Unknown schemes are refused rather than handed to other
// programs. The bundled guide runs no script and loads nothing from outside the program.
class HomeWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    HomeWebPage(const QUrl& home, QWebEngineProfile* profile, QObject* parent = nullptr);

    // Whether url has the origin (scheme, host, port) the page may show.
    bool isHomeOrigin(const QUrl& url) const;

    // Actions that save, show source, download, inspect or open windows do nothing. Copy and Cut
    // copy the selection as it shows, by the program: the page's own copy and cut events are refused
    // (a script's copy command fires them too), so the page cannot put its own text in its place.
    void triggerAction(WebAction action, bool checked = false) override;
    static bool isRefusedAction(WebAction action);

    // Addresses handed to the desktop's browser, oldest first.
    const QList<QUrl>& openedOutside() const { return m_openedOutside; }

    // What hands an address to the desktop's browser, for every page; empty (the default): xdg-open,
    // started with the environment the program was started with. Tests put a recorder in its place.
    using DesktopOpener = std::function<void(const QUrl&)>;
    static void setDesktopOpener(DesktopOpener opener);

    // The user clicked, or pressed Enter, in the view: for a short time the link under the pointer or
    // with the keyboard focus may leave the origin for the desktop's browser, once. That is the link
    // the engine reported last; after a click, also the one it reports next, unless the user does
    // anything else first: the engine reports the link under the pointer once it has seen the
    // pointer there, which may be after the click has reached the view (a move and a click at once).
    // Without such a link, nothing may.
    void noteUserActivation(bool byPointer);
    // Any other input in the view (a key, a button, the pointer moving on): what the engine reports
    // next is no longer about the place of the click.
    void noteFurtherInput() { m_awaitingPointerReport = false; }

    // A page gets this many dialogs in its view's life; the next one stops it.
    static constexpr int kMaxDialogs = 3;

signals:
    // The page showed dialogs again and again; the view should go.
    void tooManyDialogs();

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                            const QStringList& acceptedMimeTypes) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& message) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& message) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& message, const QString& defaultValue,
                          QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceId) override;

private:
    void copySelection(bool cut);
    void takeOffScriptCopy(QClipboard::Mode mode);
    // Whether url is the link the user has just activated; spends the activation if so.
    bool takeUserActivation(const QUrl& url);
    void openOutside(const QUrl& url);
    // Counts a dialog; false (and the page is to stop) once there have been too many.
    bool allowDialog();

    QList<QUrl> m_allowedOrigins; // the home origin, and where its very first request was redirected
    bool m_firstCommitDone = false;
    QString m_reportedLink; // the link the engine last reported under the pointer or the focus
    QUrl m_activatedLink;   // that link when the user last clicked or pressed Enter
    QUrl m_linkAtClick;     // the link reported next after a click, before any other input
    bool m_awaitingPointerReport = false;
    QDeadlineTimer m_activation; // expired: no user activation to spend
    int m_dialogs = 0;
    bool m_copying = false; // the program's own copy of the selection is under way
    QList<QUrl> m_openedOutside;
};

// Every request of every frame passes here. The bundled guide reaches nothing but the program's own
// resources; a remote home page reaches no local file or resource.
class HomeRequestFilter : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    HomeRequestFilter(const QUrl& home, QObject* parent = nullptr);

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    bool m_bundled;
};

} // namespace keypane
