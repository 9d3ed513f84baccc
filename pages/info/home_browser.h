// The home page's browser (control 1155). The control is a plain widget that holds the web view
// once it exists: the view comes right after the window's first paint, so the window shows at once,
// and never when the browser engine could not start (a notice says why in its place).
#pragma once

#include <QStringList>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

class QLabel;
class QMenu;
class QWebEngineProfile;

namespace keypane {

// The web view's rules. The page stays on the home address's origin: a link the user clicks that
// leaves it opens in the desktop's browser (http and https only), anything else leaving it does
// nothing. No new windows, downloads, saving, source views, drops, file choosers or permissions;
// unknown schemes are refused rather than handed to other programs. The bundled guide runs no
// script and loads nothing from outside the program.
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

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                            const QStringList& acceptedMimeTypes) override;

private:
    QList<QUrl> m_allowedOrigins; // the home origin, and where its first load was redirected
    bool m_firstLoadDone = false;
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
    // home: the address whose origin the view may show.
    explicit HomeBrowser(const QUrl& home, QWidget* parent = nullptr);
    ~HomeBrowser() override;

    // Opens this address; the only call the program makes. Before the view exists the address waits
    // for it. What the browser then shows, a page or its own error page, is the browser's affair.
    void navigate(const QString& address);

    // Every address navigate was given, oldest first.
    const QStringList& requestedAddresses() const { return m_requested; }

    // The web view, once created; null before, and for good when the engine cannot start.
    HomeWebView* view() const { return m_view; }
    // The notice shown instead of the view when the engine cannot start; null otherwise.
    QLabel* notice() const { return m_notice; }

    // Creates the view (or the notice) now, if not done yet.
    void createView();

signals:
    // The view (or the notice) is in place.
    void viewCreated();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QUrl m_home;
    bool m_scheduled = false;
    bool m_loadedOnce = false;
    HomeWebView* m_view = nullptr;
    QLabel* m_notice = nullptr;
    QString m_pending;
    QStringList m_requested;
};

} // namespace keypane
