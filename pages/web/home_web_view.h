// The home page's web view: its page (home_web_page.h) in an off-the-record profile, a small
// Chinese context menu, no drops, no dialog of the program's own for the page; and the user's own
// clicks and keys, which alone may send a link to the desktop's browser.
#pragma once

#include <QPointF>
#include <QUrl>
#include <QWebEngineView>

class QKeyEvent;
class QMenu;
class QWebEngineProfile;

namespace keypane {

class HomeWebPage;

// The view: the page above, a small Chinese context menu, no drops, no dialogs of its own.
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
    bool takeCopyKey(const QKeyEvent* key);
    // Input after a click that moves the engine's next report off the place of the click.
    bool isFurtherInput(const QEvent* event) const;

    QWebEngineProfile* m_profile;
    HomeWebPage* m_page;
    QPointF m_releasedAt; // where the last click ended
};

} // namespace keypane
