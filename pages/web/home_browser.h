// The home page's browser (control 1155). The control is a plain widget that holds the web view
// once it exists: the view comes right after the window's first paint, so the window shows at once,
// and never when the browser engine could not start (a notice says why in its place).
#pragma once

#include "pages/info/home_view_factory.h"

#include <QUrl>
#include <QWidget>

class QLabel;
class QPushButton;

namespace keypane {

class HomeWebPage;
class HomeWebView;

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
    QString m_address; // the last address navigate was given: a reload opens it again
};

} // namespace keypane
