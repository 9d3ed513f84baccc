// What the home page's web view does with each thing a page or a user may try: links that leave the
// origin, other schemes, downloads, saving, drops, permission requests, scripts, remote loads. After
// every action the view is still on its page and HOME is still empty.
#include "app/application.h"
#include "pages/web/home_browser.h"
#include "pages/web/home_web_page.h"
#include "pages/web/home_web_view.h"
#include "tests/pages/info/fresh_home.h"

#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDialog>
#include <QDirIterator>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <functional>
#include <gtest/gtest.h>

using namespace keypane;

namespace {

QString g_home;
constexpr int kLoadTimeoutMs = 20000;
constexpr quint16 kProbePort = 47391; // the fixture's <img> asks this port on 127.0.0.1
const QUrl kGuide(QStringLiteral("qrc:/keypane/home/index.html"));
const QUrl kFixture(QStringLiteral("qrc:/keypane-test/actions.html"));

// Stands in for the desktop's handlers: whatever the view or the engine would hand to another
// program lands here.
class DesktopHandlers : public QObject {
    Q_OBJECT
public:
    DesktopHandlers()
    {
        for (const char* scheme : {"http", "https", "mailto", "ssh", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
        HomeWebPage::setDesktopOpener([this](const QUrl& url) { open(url); });
    }
    ~DesktopHandlers() override
    {
        for (const char* scheme : {"http", "https", "mailto", "ssh", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        HomeWebPage::setDesktopOpener({});
    }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

// A shown browser control for the bundled guide's origin, on the test page.
class WebPolicy : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_probe.listen(QHostAddress::LocalHost, kProbePort));
        m_window.resize(640, 480);
        m_browser = new HomeBrowser(kGuide, &m_window);
        m_browser->setGeometry(0, 0, 640, 480);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        m_browser->createView(); // as the module does once the window is painted
        view = m_browser->view();
        ASSERT_NE(view, nullptr);
        QObject::connect(view->page()->profile(), &QWebEngineProfile::downloadRequested, view,
                         [this](QWebEngineDownloadRequest* download) { m_downloads.append(download); });
        QSignalSpy finished(view, &QWebEngineView::loadFinished);
        m_browser->navigate(kFixture.toString());
        ASSERT_TRUE(finished.wait(kLoadTimeoutMs));
        ASSERT_TRUE(finished.first().first().toBool());
        QTest::qWait(200); // laid out and drawn, so clicks land on the links
    }

    // The view's own widget, which takes the clicks: asked for at each event, as the engine may make
    // it anew between two turns of the event loop.
    QWidget* input() const { return view->focusProxy() ? view->focusProxy() : view.data(); }

    // As a user clicks: the pointer comes to rest on the place first, and the engine reports the link
    // under it.
    void click(QPoint at)
    {
        QTest::mouseMove(input(), at);
        QTest::qWait(200);
        QTest::mouseClick(input(), Qt::LeftButton, {}, at);
    }

    // The page, the title (no script ran), the disk and the network are as before.
    void expectNothingLeft()
    {
        QTest::qWait(700); // what follows a click or an action has started by now
        EXPECT_EQ(view->url(), kFixture);
        EXPECT_EQ(view->title(), QStringLiteral("actions"));
        for (QWebEngineDownloadRequest* download : std::as_const(m_downloads))
            EXPECT_NE(download->state(), QWebEngineDownloadRequest::DownloadCompleted);
        EXPECT_FALSE(m_probe.hasPendingConnections());
        EXPECT_EQ(keypane::test::entriesUnder(g_home).join(QLatin1Char('\n')).toStdString(), "");
        // No dialog of the program's own came up for the page.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(window) && window->isVisible() &&
                !window->testAttribute(Qt::WA_DontShowOnScreen)) {
                ADD_FAILURE() << "a dialog shows: " << window->windowTitle().toStdString();
                window->close();
            }
        }
    }

    QWidget m_window;
    QTcpServer m_probe;
    HomeBrowser* m_browser = nullptr;
    QPointer<HomeWebView> view;
    QList<QWebEngineDownloadRequest*> m_downloads;
    DesktopHandlers desktop;
};

struct Action {
    const char* name;
    std::function<void(WebPolicy&, HomeWebView*)> run;
    QList<QUrl> handedToDesktop;
};

} // namespace

TEST_F(WebPolicy, EveryActionStaysOnThePageAndWritesNothing)
{
    const auto clickAt = [](int y) { return [y](WebPolicy& t, HomeWebView*) { t.click({150, y}); }; };
    const auto trigger = [](QWebEnginePage::WebAction a) {
        return [a](WebPolicy&, HomeWebView* v) { v->page()->triggerAction(a); };
    };
    const auto drop = [](WebPolicy&, HomeWebView* v) {
        QMimeData data;
        data.setUrls(
            {QUrl(QStringLiteral("file:///etc/hostname")), QUrl(QStringLiteral("https://example.invalid/"))});
        for (QWidget* target : {static_cast<QWidget*>(v), v->focusProxy()}) {
            if (!target)
                continue;
            QDragEnterEvent enter({50, 50}, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(target, &enter);
            EXPECT_FALSE(enter.isAccepted() && enter.dropAction() != Qt::IgnoreAction);
            QDropEvent dropped(QPointF(50, 50), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(target, &dropped);
            EXPECT_FALSE(dropped.isAccepted());
        }
    };
    const Action actions[] = {
        {"click a link that leaves the origin", clickAt(20), {QUrl("https://example.invalid/elsewhere")}},
        {"click a mailto: link", clickAt(70), {}},
        {"click an ssh:// link", clickAt(120), {}},
        {"click a download link", clickAt(170), {}},
        {"click a link to a new window elsewhere", clickAt(220), {QUrl("https://example.invalid/window")}},
        {"click a file:// link", clickAt(270), {}},
        {"click a colour input", clickAt(320), {}},
        {"Save page", trigger(QWebEnginePage::SavePage), {}},
        {"View page source", trigger(QWebEnginePage::ViewSource), {}},
        {"Open link in new window", trigger(QWebEnginePage::OpenLinkInNewWindow), {}},
        {"download the page",
         [](WebPolicy&, HomeWebView* v) { v->page()->download(kFixture, "saved.html"); },
         {}},
        {"drop a file and an address", drop, {}},
    };
    for (const Action& action : actions) {
        SCOPED_TRACE(action.name);
        desktop.opened.clear();
        action.run(*this, view);
        expectNothingLeft();
        EXPECT_EQ(desktop.opened, action.handedToDesktop);
    }
}

// Space on a focused link is no activation (it scrolls a page, or presses a button): a navigation to
// that link straight after it (here the program's own script world clicks the link) hands nothing to
// the desktop; Enter on it does.
TEST_F(WebPolicy, SpaceOnAFocusedLinkIsNoActivation)
{
    const auto focusTheFirstLink = [this] {
        QTest::mouseClick(input(), Qt::LeftButton, {}, {500, 400}); // on no link
        QTest::qWait(200);
        QTest::keyClick(input(), Qt::Key_Tab);
        QTest::qWait(300); // the engine reports the focused link
    };
    const auto clickTheFocusedLinkByScript = [this] {
        view->page()->runJavaScript(QStringLiteral("document.activeElement.click();"),
                                    QWebEngineScript::ApplicationWorld);
    };
    desktop.opened.clear();
    focusTheFirstLink();
    QTest::keyClick(input(), Qt::Key_Space);
    clickTheFocusedLinkByScript();
    expectNothingLeft();
    EXPECT_EQ(desktop.opened, QList<QUrl>());

    focusTheFirstLink();
    QTest::keyClick(input(), Qt::Key_Return);
    expectNothingLeft();
    EXPECT_EQ(desktop.opened, QList<QUrl>({QUrl("https://example.invalid/elsewhere")}));
}

// Every permission a page asks for is refused at once.
TEST_F(WebPolicy, PermissionRequestsAreDenied)
{
    QSignalSpy asked(view->page(), &QWebEnginePage::featurePermissionRequested);
    QSignalSpy titled(view, &QWebEngineView::titleChanged);
    // The page's own scripts are off; the program's script world still runs, and asks as the page.
    view->page()->runJavaScript(
        QStringLiteral(
            "Notification.requestPermission().then(p => { document.title = 'notifications ' + p; });"),
        QWebEngineScript::ApplicationWorld);
    ASSERT_TRUE(titled.wait(5000) || titled.size() > 0);
    EXPECT_EQ(view->title(), QStringLiteral("notifications denied"));

    view->page()->runJavaScript(
        QStringLiteral("navigator.geolocation.getCurrentPosition(() => { document.title = 'located'; },"
                       " e => { document.title = 'location refused ' + e.code; });"),
        QWebEngineScript::ApplicationWorld);
    ASSERT_TRUE(titled.wait(5000));
    EXPECT_EQ(view->title(), QStringLiteral("location refused 1")); // PERMISSION_DENIED
}

// The context menu has nothing that saves, shows source or opens windows, and speaks Chinese.
TEST_F(WebPolicy, ContextMenuOffersOnlyBackForwardReloadCopy)
{
    std::unique_ptr<QMenu> menu(view->createHomeContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    EXPECT_EQ(texts, (QStringList{QString::fromUtf8("后退"), QString::fromUtf8("前进"),
                                  QString::fromUtf8("重新载入"), QString::fromUtf8("复制")}));

    // The menu the view really opens on a right click is that one.
    QTest::mouseClick(input(), Qt::RightButton, {}, {500, 400});
    QMenu* shown = nullptr;
    const QDeadlineTimer deadline(5000);
    while (!shown && !deadline.hasExpired()) {
        QTest::qWait(20);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* m = qobject_cast<QMenu*>(widget); m && m->isVisible())
                shown = m;
        }
    }
    ASSERT_NE(shown, nullptr);
    QStringList shownTexts;
    for (QAction* action : shown->actions()) {
        if (!action->isSeparator())
            shownTexts << action->text();
    }
    EXPECT_EQ(shownTexts, texts);
    shown->close();
    for (auto refused : {QWebEnginePage::SavePage, QWebEnginePage::ViewSource,
                         QWebEnginePage::OpenLinkInNewWindow, QWebEnginePage::OpenLinkInNewTab,
                         QWebEnginePage::DownloadLinkToDisk, QWebEnginePage::InspectElement})
        EXPECT_TRUE(HomeWebPage::isRefusedAction(refused)) << refused;
}

// The bundled guide runs no script and reaches nothing outside the program.
TEST_F(WebPolicy, BundledGuideHasNoScriptAndNoWayOut)
{
    QWebEngineSettings* s = view->page()->settings();
    EXPECT_FALSE(s->testAttribute(QWebEngineSettings::JavascriptEnabled));
    EXPECT_FALSE(s->testAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls));
    EXPECT_FALSE(s->testAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls));
    EXPECT_EQ(s->unknownUrlSchemePolicy(), QWebEngineSettings::DisallowUnknownUrlSchemes);
    EXPECT_TRUE(view->page()->profile()->isOffTheRecord());
    expectNothingLeft(); // the fixture's script and its remote and file images did nothing
}

int main(int argc, char** argv)
{
    return keypane::test::runTestsInFreshHome(argc, argv, g_home);
}

#include "web_policy_test.moc"
