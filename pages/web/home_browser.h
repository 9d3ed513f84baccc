// The home page's browser (control 1155). The control is a plain widget that holds the web view
// once it exists: the view comes right after the window's first paint, so the window shows at once,
// and never when the browser engine could not start (a notice says why in its place).
#pragma once

#include "pages/info/home_view_factory.h"

#include <QDeadlineTimer>
#include <QStringList>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

class QLabel;
class QMenu;
class QPushButton;
class QWebEngineProfile;

namespace keypane {

// The web view's rules. The page stays on the home address's origin (and where the server
// redirected the very first request): a link leaving it opens in the desktop's browser (http and
// https only) when the user has just clicked or pressed Enter or Space in the view, once per such
// input; anything else leaving it does nothing. No new windows, downloads, saving, source views,
// drops, file choosers, permissions or sound; no prompt or confirm boxes, and alerts say they come
// from the page. Unknown schemes are refused rather than handed to other programs. The bundled
// guide runs no script and loads nothing from outside the program.
class HomeWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    HomeWebPage(const QUrl& home, QWebEngineProfile* profile, QObject* parent = nullptr);

    // Whether url has the origin (scheme, host, port) the page may show.
    bool isHomeOrigin(const QUrl& url) const;

    // Actions that save, show source, download, inspect or open windows do nothing.
    void triggerAction(WebAction action, bool checked = false) override;
    static bool isRefusedAction(WebAction action);

    // Addresses handed to the desktop's browser, oldest first.
    const QList<QUrl>& openedOutside() const { return m_openedOutside; }

    // The user clicked, or pressed Enter or Space, in the view: for a short time one navigation
    // may leave the origin for the desktop's browser.
    void noteUserActivation();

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

private:
    bool takeUserActivation();
    void openOutside(const QUrl& url);
    // Counts a dialog; false (and the page is to stop) once there have been too many.
    bool allowDialog();

    QList<QUrl> m_allowedOrigins; // the home origin, and where its very first request was redirected
    bool m_firstCommitDone = false;
    QDeadlineTimer m_activation; // expired: no user activation to spend
    int m_dialogs = 0;
    QList<QUrl> m_openedOutside;
};

// The view: the page above, a small Chinese context menu, no drops.
class HomeWebView : public QWebEngineView {
    Q_OBJECT
public:
    HomeWebView(const QUrl& home, QWidget* parent = nullptr);
    ~HomeWebView() override;

    HomeWebPage* homePage() const { return m_page; }

    // The context menu: back, forward, reload, copy. The caller owns it.
    QMenu* createHomeContextMenu();

protected:
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWebEngineProfile* m_profile;
    HomeWebPage* m_page;
};

// Why the browser engine cannot start in this process, or an empty string when it can. Chromium
// refuses to run as root with its sandbox on and takes the whole process down; the program never
// turns the sandbox off itself.
QString webEngineStartProblem();

class HomeBrowser : public QWidget {
    Q_OBJECT
public:
    // home: the address whose origin the view may show. startEngine runs the start of the browser
    // engine (the first view); without one it simply runs.
    explicit HomeBrowser(const QUrl& home, QWidget* parent = nullptr, EngineStarter startEngine = {});
    ~HomeBrowser() override;

    // Opens this address; the only call the program makes. Before the view exists the address waits
    // for it. What the browser then shows, a page or its own error page, is the browser's affair.
    void navigate(const QString& address);

    // Every address navigate was given, oldest first.
    const QStringList& requestedAddresses() const { return m_requested; }

    // The web view, once created; null before, for good when the engine cannot start, and while
    // a stopped page's notice shows.
    HomeWebView* view() const { return m_view; }
    // The notice shown instead of the view when the engine cannot start; null otherwise.
    QLabel* notice() const { return m_notice; }
    // The notice shown instead of a page that crashed, went blank or was stopped, with its
    // "重新载入" button; null while the page shows.
    QWidget* stopNotice() const { return m_stopNotice; }
    QPushButton* reloadButton() const { return m_reloadButton; }

    // Creates the view (or the notice) now, if not done yet. The module does once the window has
    // been painted (the home page's WebHomeView waits for that), so the window comes first.
    void createView();

signals:
    // The view (or the notice) is in place.
    void viewCreated();

private:
    // Takes the view away and shows why, with a button that loads the home address anew.
    void stopPage(HomeWebPage* page, const QString& why);
    void reload();

    QUrl m_home;
    EngineStarter m_startEngine;
    bool m_loadedOnce = false;
    HomeWebView* m_view = nullptr;
    QLabel* m_notice = nullptr;
    QWidget* m_stopNotice = nullptr;
    QPushButton* m_reloadButton = nullptr;
    QString m_pending;
    QStringList m_requested;
};

} // namespace keypane
