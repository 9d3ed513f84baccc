// What a remote home page's scripts can and cannot do: leave the origin without the user, widen
// the origin during the first load, put boxes over the window, blank the view, reach a sound
// server. The home page here is served by a small HTTP server on 127.0.0.1; "elsewhere" is a
// second one on another port (another origin) and https://example.invalid.
#include "dialogs/message_box.h"
#include "pages/web/home_browser.h"
#include "pages/web/home_web_page.h"
#include "pages/web/home_web_view.h"
#include "tests/pages/info/child_processes.h"
#include "tests/pages/info/fresh_home.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <signal.h>
#include <unistd.h>
#include <utility>

using namespace keypane;

namespace {

QString g_home;
constexpr int kLoadTimeoutMs = 20000;

// Other threads read the environment, so the program leaves it as it is to make a view: the
// environment just before the first view was made, and as it was when that view started the engine.
QStringList g_environmentBeforeView;
std::optional<std::pair<QStringList, QStringList>> g_environmentAroundEngineStart;

QStringList environmentNow()
{
    return QProcessEnvironment::systemEnvironment().toStringList();
}

// A browser whose first view starts the engine through a starter that notes the environment.
HomeBrowser* newBrowser(const QUrl& home, QWidget* parent = nullptr)
{
    return new HomeBrowser(home, parent, [](const std::function<void()>& start) {
        g_environmentAroundEngineStart.emplace(g_environmentBeforeView, environmentNow());
        start();
    });
}

// Makes the browser's view, as the module does once the window is painted.
void makeView(HomeBrowser* browser)
{
    g_environmentBeforeView = environmentNow();
    browser->createView();
}

// Serves fixed pages; a path without a page gets no answer at all, so whatever asks for it keeps
// loading. "/redirect" answers 302 to the redirect target, "/authenticate" asks for a password.
class TestSite : public QObject {
    Q_OBJECT
public:
    TestSite()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        });
    }

    QUrl url(const QString& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }

    std::map<QString, QByteArray> pages;
    QUrl redirectTarget;

private:
    void answer(QTcpSocket* socket)
    {
        const QByteArray request = socket->peek(8192);
        if (!request.contains("\r\n\r\n"))
            return;
        socket->readAll();
        const QString path = QString::fromLatin1(request.split(' ').value(1));
        QByteArray response;
        if (path == u"/redirect") {
            response =
                "HTTP/1.1 302 Found\r\nLocation: " + redirectTarget.toEncoded() + "\r\nContent-Length: 0\r\n";
        } else if (path == u"/authenticate") {
            response = "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"keys\"\r\n"
                       "Content-Length: 0\r\n";
        } else if (const auto page = pages.find(path); page != pages.end()) {
            response = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                       QByteArray::number(page->second.size()) + "\r\n";
            response += "\r\n" + page->second;
            socket->write(response);
            socket->disconnectFromHost();
            return;
        } else {
            return; // keeps the request open
        }
        socket->write(response + "\r\n");
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
};

// Stands in for the desktop's handlers: whatever the view or the engine would hand to another
// program lands here.
class DesktopHandlers : public QObject {
    Q_OBJECT
public:
    DesktopHandlers()
    {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
        HomeWebPage::setDesktopOpener([this](const QUrl& url) { open(url); });
    }
    ~DesktopHandlers() override
    {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        HomeWebPage::setDesktopOpener({});
    }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

// A page that covers the view with one link (top left, 300 x 100).
QByteArray linkPage(const char* href, const char* script = "")
{
    return QByteArray("<title>link</title><style>body{margin:0}a{display:block;width:300px;height:100px;"
                      "background:#ccc}</style><a id=link href=\"") +
           href + "\">link</a><script>" + script + "</script>";
}

QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(":/keypane-test/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A browser control on a page of the test site, in a shown window; dialogs other than the
// program's message boxes (which the recorder answers) are recorded and closed.
class WebScripts : public ::testing::Test {
public:
    void SetUp() override
    {
        const QByteArray elsewhere = m_elsewhere.url(QStringLiteral("/evil")).toEncoded();
        m_elsewhere.pages[QStringLiteral("/evil")] = "<title>evil</title>";
        m_site.redirectTarget = m_elsewhere.url(QStringLiteral("/landing"));
        m_elsewhere.pages[QStringLiteral("/landing")] = "<title>landing</title>";
        m_site.pages = {
            {"/timed", linkPage("#", "let n = 0; const t = setInterval(() => {"
                                     " location.href = 'https://example.invalid/t' + n;"
                                     " if (++n == 5) clearInterval(t); }, 100);")},
            {"/link", linkPage("https://example.invalid/clicked",
                               "link.onclick = () => { for (let i = 0; i < 3; ++i)"
                               " setTimeout(() => { location.href = 'https://example.invalid/more' + i; },"
                               " 50 * (i + 1)); };")},
            {"/late", linkPage("https://example.invalid/clicked",
                               "document.onclick = () => setTimeout(() => {"
                               " location.href = 'https://example.invalid/clicked'; }, 400);")},
            {"/inline", "<title>inline</title><script>location.href = '" + elsewhere + "';</script>"},
            {"/image", "<title>image</title><img src=\"/never.png\"><script>setTimeout(() => {"
                       " location.href = '" +
                           elsewhere + "'; }, 100);</script>"},
            {"/prompt", "<title>prompt</title><script>setTimeout(() => { document.title = 'answers ' +"
                        " prompt('请输入符文以继续：') + ' ' + confirm('继续？'); }, 100);</script>"},
            {"/alert", "<title>alert</title><script>setTimeout(() => { alert('复制成功'); }, 100);</script>"},
            {"/alert-later", "<title>alert</title><script>setTimeout(() => { alert('复制成功');"
                             " document.title = 'answered'; }, 1000);</script>"},
            {"/alert-loop",
             "<title>loop</title><script>setTimeout(() => { for (;;) alert('复制成功'); }, 100);</script>"},
            {"/blank", "<title>blank</title><script>setTimeout(() => { location.href = 'about:blank'; }, "
                       "100);</script>"},
            {"/quiet", "<title>quiet</title>"},
            {"/hand-off", fixture(QStringLiteral("hand_off.html"))},
            {"/choosers", fixture(QStringLiteral("choosers.html"))},
            {"/copy", fixture(QStringLiteral("copy.html"))},
            {"/copy-replacing",
             "<title>replacing</title><style>body{margin:0}div{width:300px;height:100px;background:#ccc}</"
             "style>"
             "<div id=button>copy</div><script>button.onclick = () => { document.open();"
             " document.write('<title>replaced</title><span id=planted>777-888-999</span>');"
             " getSelection().selectAllChildren(document.getElementById('planted'));"
             " document.execCommand('copy'); document.close(); };</script>"},
            {"/sound", "<title>sound</title><script>const c = new AudioContext();"
                       " c.createOscillator().connect(c.destination);"
                       " navigator.mediaDevices.enumerateDevices().then(d => { document.title = 'devices'; },"
                       " e => { document.title = 'devices refused'; });</script>"},
            {"/console",
             "<title>console</title><script>let rounds = 0; const flood = () => { for (let i = 0; i < 300; "
             "++i) {"
             " console.error('flood ' + i + ' ' + 'x'.repeat(100)); console.warn('warn ' + i);"
             " console.log('log ' + i); } document.title = 'rounds ' + ++rounds; }; setInterval(flood, 0);"
             " new Worker(URL.createObjectURL(new Blob(['setInterval(() => { for (let i = 0; i < 300; ++i)"
             " console.error(\\'worker \\' + i); }, 0);'])));</script>"},
            {"/microphone",
             "<title>microphone</title><script>navigator.mediaDevices.getUserMedia({audio: true})"
             ".then(() => { document.title = 'granted'; })"
             ".catch(e => { document.title = 'refused'; });</script>"},
        };
        m_window.resize(640, 480);
        QObject::connect(&m_dialogWatch, &QTimer::timeout, &m_dialogWatch, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                // Those on screen: a dialog the view refuses never is.
                if (auto* dialog = qobject_cast<QDialog*>(widget);
                    dialog && dialog->isVisible() && !dialog->testAttribute(Qt::WA_DontShowOnScreen)) {
                    dialogsSeen << dialog->windowTitle();
                    dialog->reject();
                }
            }
        });
        m_dialogWatch.start(50);
    }

    // Opens the site's path as the home address; waits for its first load to end unless told not to.
    void open(const QString& path, bool waitForLoad = true)
    {
        home = m_site.url(path);
        browser = newBrowser(home, &m_window);
        browser->setGeometry(0, 0, 640, 480);
        browser->show();
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        makeView(browser);
        ASSERT_NE(browser->view(), nullptr);
        QSignalSpy finished(browser->view(), &QWebEngineView::loadFinished);
        browser->navigate(home.toString());
        if (waitForLoad) {
            ASSERT_TRUE(finished.wait(kLoadTimeoutMs));
            QTest::qWait(200); // laid out and drawn, so clicks land on the link
        }
    }

    // The view's own widget, which takes the user's clicks and keys.
    QWidget* input() const
    {
        QWidget* view = browser->view();
        return view->focusProxy() ? view->focusProxy() : view;
    }

    // As a user clicks: the pointer comes to rest on the place first.
    void clickAt(QPoint at)
    {
        QTest::mouseMove(input(), at);
        QTest::qWait(200);
        QTest::mouseClick(input(), Qt::LeftButton, {}, at);
    }

    void clickLink() { clickAt({100, 50}); }

    void clickBesideThenPointAtLink()
    {
        clickAt({500, 300});
        QTest::mouseMove(input(), {100, 50});
    }

    // The pointer rests beside the link, then moves onto it and clicks at once.
    void moveAndClickLink()
    {
        QTest::mouseMove(input(), {500, 300});
        QTest::qWait(200);
        QTest::mouseMove(input(), {100, 50});
        QTest::mouseClick(input(), Qt::LeftButton, {}, {100, 50});
    }

    void TearDown() override { delete browser; }

    TestSite m_site;
    TestSite m_elsewhere;
    QWidget m_window;
    QTimer m_dialogWatch;
    QUrl home;
    HomeBrowser* browser = nullptr;
    DesktopHandlers desktop;
    MessageBoxRecorder boxes;
    QStringList dialogsSeen;
};

QStringList texts(const QList<QUrl>& urls)
{
    QStringList out;
    for (const QUrl& url : urls)
        out << url.toString();
    return out;
}

bool waitFor(const std::function<bool()>& done, int ms = 5000)
{
    return QTest::qWaitFor(done, ms);
}

} // namespace

// The program changes nothing in the environment to start the engine: its flags were set before the
// program's threads began (a change now races the threads that read it, and crashed the font loader).
TEST_F(WebScripts, TheEngineStartsWithTheEnvironmentUnchanged)
{
    open(QStringLiteral("/"), false);
    ASSERT_TRUE(g_environmentAroundEngineStart.has_value()); // this file's first view started the engine
    const auto& [before, atStart] = *g_environmentAroundEngineStart;
    EXPECT_EQ(atStart.join(u'\n').toStdString(), before.join(u'\n').toStdString());
}

// Scripts may navigate as they like: only the user's click opens the desktop's browser, once.
TEST_F(WebScripts, LeavingTheOriginNeedsAClickAndTakesOneAddressPerClick)
{
    const struct {
        const char* name;
        const char* path;
        void (WebScripts::*click)();
        QStringList handedToDesktop;
    } cases[] = {
        {"five timed script navigations", "/timed", nullptr, {}},
        {"a click on a link whose handler navigates three times more",
         "/link",
         &WebScripts::clickLink,
         {"https://example.invalid/clicked"}},
        // Before the engine has reported the link under the pointer.
        {"a click straight after a move onto the link",
         "/link",
         &WebScripts::moveAndClickLink,
         {"https://example.invalid/clicked"}},
        {"a click beside the link, the pointer then on it, a script's navigation to it",
         "/late",
         &WebScripts::clickBesideThenPointAtLink,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.opened.clear();
        open(QString::fromLatin1(c.path));
        if (c.click)
            (this->*c.click)();
        QTest::qWait(1000);
        EXPECT_EQ(texts(desktop.opened), c.handedToDesktop);
        EXPECT_EQ(browser->view()->url(), home);
        delete std::exchange(browser, nullptr);
    }
}

// The user's click or Enter sends only the link it was on to the desktop's browser: a script that
// navigates or opens a window on the user's Space or Enter in a text field, or on a click on an element
// that is no link, opens nothing.
TEST_F(WebScripts, OnlyTheLinkTheUserActivatedLeaves)
{
    const auto click = [](int y) { return [y](WebScripts& t) { t.clickAt({150, y}); }; };
    const auto typeInTheField = [](Qt::Key key) {
        return [key](WebScripts& t) {
            t.clickAt({150, 20});
            QTest::keyClick(t.input(), key);
        };
    };
    const struct {
        const char* name;
        std::function<void(WebScripts&)> act;
        QStringList handedToDesktop;
    } cases[] = {
        {"Space in a text field whose script navigates", typeInTheField(Qt::Key_Space), {}},
        {"Enter in a text field whose script navigates", typeInTheField(Qt::Key_Return), {}},
        {"a click on a div whose script navigates", click(70), {}},
        {"a click on a div whose script opens a window", click(120), {}},
        {"a click on a link", click(170), {QString::fromUtf8("https://example.invalid/链接?词=一#段")}},
        {"a click on a link to a new window", click(220), {"https://example.invalid/window"}},
        {"Enter on a link reached with Tab",
         [](WebScripts& t) {
             t.clickAt({150, 20});
             QTest::keyClick(t.input(), Qt::Key_Tab);
             QTest::qWait(200);
             QTest::keyClick(t.input(), Qt::Key_Return);
         },
         {QString::fromUtf8("https://example.invalid/链接?词=一#段")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.opened.clear();
        open(QStringLiteral("/hand-off"));
        c.act(*this);
        QTest::qWait(1000);
        EXPECT_EQ(texts(desktop.opened), c.handedToDesktop);
        EXPECT_EQ(browser->view()->url(), home);
        delete std::exchange(browser, nullptr);
    }
}

// What a page asks for brings up no dialog of the program's own: the colour chooser (Qt's colour
// dialog, with its screen colour picker) is refused, as are files and passwords.
TEST_F(WebScripts, APageGetsNoDialogOfTheProgram)
{
    const auto click = [](int y) { return [y](WebScripts& t) { t.clickAt({150, y}); }; };
    const struct {
        const char* name;
        const char* path;
        std::function<void(WebScripts&)> act;
    } cases[] = {
        {"a colour input", "/choosers", click(20)},
        {"a file input", "/choosers", click(70)},
        {"an address behind HTTP authentication", "/authenticate", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogsSeen.clear();
        open(QString::fromLatin1(c.path));
        if (c.act)
            c.act(*this);
        QTest::qWait(1000);
        EXPECT_TRUE(dialogsSeen.isEmpty()) << dialogsSeen.join(u'|').toStdString();
        EXPECT_TRUE(boxes.calls().empty());
        delete std::exchange(browser, nullptr);
    }
}

// The allowed origin is the home address's, and where the server redirected its first request.
TEST_F(WebScripts, TheOriginIsFixedByTheFirstRequest)
{
    const struct {
        const char* name;
        const char* path;
        QString shown;
    } cases[] = {
        {"server redirect of the first request", "/redirect", m_site.redirectTarget.toString()},
        {"script navigation during the first load", "/inline", "/inline"},
        {"script navigation while an image keeps the load open", "/image", "/image"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(QString::fromLatin1(c.path), false);
        QTest::qWait(1500);
        ASSERT_NE(browser->view(), nullptr);
        const QString shown = browser->view()->url().toString();
        EXPECT_TRUE(shown.endsWith(c.shown)) << shown.toStdString();
        EXPECT_TRUE(desktop.opened.isEmpty());
        delete std::exchange(browser, nullptr);
    }
}

TEST_F(WebScripts, PromptAndConfirmAreRefusedWithoutABox)
{
    open(QStringLiteral("/prompt"));
    ASSERT_TRUE(waitFor([this] { return browser->view()->title().startsWith(u"answers"); }));
    EXPECT_EQ(browser->view()->title(), QStringLiteral("answers null false"));
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_TRUE(dialogsSeen.isEmpty()) << dialogsSeen.join(u'|').toStdString();
}

TEST_F(WebScripts, AnAlertSaysItIsThePages)
{
    open(QStringLiteral("/alert"));
    ASSERT_TRUE(waitFor([this] { return !boxes.calls().empty(); }));
    const QString origin = home.adjusted(QUrl::RemovePath).toString();
    EXPECT_EQ(boxes.calls().front().caption, QString::fromUtf8("网页消息 - ") + origin);
    EXPECT_TRUE(boxes.calls().front().text.contains(origin));
    EXPECT_TRUE(boxes.calls().front().text.contains(QString::fromUtf8("不是 keypane 的")));
    EXPECT_TRUE(boxes.calls().front().text.endsWith(QString::fromUtf8("\n复制成功")));
    EXPECT_TRUE(dialogsSeen.isEmpty()) << dialogsSeen.join(u'|').toStdString();
}

// A page's alert while another page of the window is shown (the user types the rune on 加密) shows
// no box, then or later: it never takes the keyboard from the page the user is on.
TEST_F(WebScripts, AnAlertWhileTheHomePageIsHiddenShowsNoBox)
{
    auto* pages = new QStackedWidget(&m_window); // as the window's tabs hold the pages
    pages->setGeometry(0, 0, 640, 480);
    home = m_site.url(QStringLiteral("/alert-later"));
    browser = newBrowser(home);
    pages->addWidget(browser);
    auto* runeBox = new QLineEdit;
    pages->addWidget(runeBox);
    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    makeView(browser);
    QSignalSpy finished(browser->view(), &QWebEngineView::loadFinished);
    browser->navigate(home.toString());
    ASSERT_TRUE(finished.wait(kLoadTimeoutMs));

    pages->setCurrentWidget(runeBox);
    runeBox->setFocus();
    QTest::keyClicks(runeBox, QStringLiteral("123"));
    // The page's timer has run and its alert() has returned.
    ASSERT_TRUE(waitFor([this] { return browser->view()->title() == u"answered"; }));
    QTest::keyClicks(runeBox, QStringLiteral("456"));
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_EQ(QApplication::focusWidget(), runeBox);
    EXPECT_EQ(runeBox->text(), QStringLiteral("123456"));

    pages->setCurrentWidget(browser);
    QTest::qWait(500);
    EXPECT_TRUE(boxes.calls().empty());
}

// A long alert shows in a box of bounded size: at most 500 characters of the page's text, in at
// most 10 lines, however many line breaks it has.
TEST_F(WebScripts, ALongAlertIsCut)
{
    const struct {
        const char* name;
        const char* script;
        int characters; // of the page's text, shown before the "…"
        int lines;
        bool cut;
    } cases[] = {
        {"600 characters", "'很'.repeat(600)", 500, 1, true},
        {"600 line breaks", "'x\\n'.repeat(600)", 19, 10, true},
        {"12 lines of 48 characters", "('很'.repeat(48) + '\\n').repeat(12)", 489, 10, true},
        {"a short one ending in line breaks", "'好\\n\\n'", 3, 3, false},
    };
    const QString before = QString::fromUtf8("不是 keypane 的：\n\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        m_site.pages["/long"] =
            QByteArray("<title>long</title><script>setTimeout(() => alert(") + c.script + "), 100);</script>";
        open(QStringLiteral("/long"));
        ASSERT_TRUE(waitFor([this] { return !boxes.calls().empty(); }));
        QString shown = boxes.calls().front().text;
        shown = shown.mid(shown.indexOf(before) + before.size());
        const bool cut = shown.endsWith(QStringLiteral("…"));
        EXPECT_EQ(cut, c.cut) << shown.toStdString();
        if (cut)
            shown.chop(1);
        EXPECT_EQ(shown.size(), c.characters);
        EXPECT_EQ(shown.count(QLatin1Char('\n')) + 1, c.lines);
        delete std::exchange(browser, nullptr);
    }
}

// A page that crashed, went blank or keeps showing boxes gives way to a notice; 重新载入 brings
// the home page back.
TEST_F(WebScripts, AStoppedPageShowsANoticeWithReload)
{
    const struct {
        const char* name;
        const char* path;
        std::function<void(HomeBrowser*)> stop;
        const char* notice;
    } cases[] = {
        {"an alert loop", "/alert-loop", {}, "一再弹出对话框"},
        {"about:blank", "/blank", {}, "空白页"},
        {"the renderer killed", "/quiet",
         [](HomeBrowser* b) { kill(static_cast<pid_t>(b->view()->page()->renderProcessPid()), SIGKILL); },
         "意外停止"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        open(QString::fromLatin1(c.path));
        if (c.stop)
            c.stop(browser);
        ASSERT_TRUE(waitFor([this] { return browser->stopNotice() != nullptr; }));
        browser->repaint(); // as when the window is uncovered: no new view comes behind the notice
        QTest::qWait(300);
        EXPECT_EQ(browser->view(), nullptr);
        EXPECT_LE(boxes.calls().size(), std::size_t(HomeWebPage::kMaxDialogs));
        EXPECT_TRUE(
            browser->stopNotice()->findChild<QLabel*>()->text().contains(QString::fromUtf8(c.notice)));
        ASSERT_NE(browser->reloadButton(), nullptr);
        EXPECT_EQ(browser->reloadButton()->text(), QString::fromUtf8("重新载入"));

        m_site.pages[c.path] = "<title>again</title>";
        QTest::mouseClick(browser->reloadButton(), Qt::LeftButton);
        ASSERT_NE(browser->view(), nullptr);
        EXPECT_EQ(browser->stopNotice(), nullptr);
        ASSERT_TRUE(waitFor([this] { return browser->view()->title() == u"again"; }, kLoadTimeoutMs));
        EXPECT_EQ(browser->view()->url(), home);
        delete std::exchange(browser, nullptr);
    }
    EXPECT_TRUE(dialogsSeen.isEmpty()) << dialogsSeen.join(u'|').toStdString();
}

// The menu on screen, if one shows.
QMenu* shownMenu()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible())
            return menu;
    }
    return nullptr;
}

// A page's scripts cannot put a text of their own on the clipboard (to be pasted into the key grid):
// not with copy or cut commands in the handler of the user's click (in a frame the page wrote itself
// too, and with the command taken from a new frame), nor in the copy event of the user's own copy. The user's
// Ctrl+C and the view's copy action copy the selection as it shows.
TEST_F(WebScripts, APageCannotWriteTheClipboard)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString own = QStringLiteral("the user's own text");
    clipboard->setText(own);
    open(QStringLiteral("/copy"));
    clickAt({150, 50});
    clickAt({150, 150}); // in a frame the page wrote itself
    ASSERT_TRUE(waitFor([this] { return browser->view()->title().count(u',') == 1; }));
    QTest::qWait(300);
    EXPECT_EQ(clipboard->text().toStdString(), own.toStdString()) << browser->view()->title().toStdString();

    const struct {
        const char* name;
        std::function<void(WebScripts&)> copy;
    } copies[] = {
        {"Ctrl+C", [](WebScripts& t) { QTest::keyClick(t.input(), Qt::Key_C, Qt::ControlModifier); }},
        {"Ctrl+Insert",
         [](WebScripts& t) { QTest::keyClick(t.input(), Qt::Key_Insert, Qt::ControlModifier); }},
        {"复制 in the context menu",
         [](WebScripts& t) {
             QTest::mouseClick(t.input(), Qt::RightButton, {}, {150, 230});
             QMenu* menu = nullptr;
             ASSERT_TRUE(waitFor([&menu] { return (menu = shownMenu()) != nullptr; }));
             for (QAction* action : menu->actions()) {
                 if (action->text() == QString::fromUtf8("复制"))
                     action->trigger();
             }
             menu->close();
         }},
    };
    clickAt({150, 230}); // back in the page itself, out of the frame
    for (const auto& c : copies) {
        SCOPED_TRACE(c.name);
        clipboard->setText(own);
        QTest::keyClick(input(), Qt::Key_A, Qt::ControlModifier);
        ASSERT_TRUE(waitFor([this] { return browser->view()->selectedText().contains(u"visible words"); }));
        c.copy(*this);
        ASSERT_TRUE(waitFor([clipboard, &own] { return clipboard->text() != own; }));
        EXPECT_EQ(clipboard->text().toStdString(), browser->view()->selectedText().toStdString());
    }

    // Ctrl+X in a field of the page still cuts.
    clickAt({500, 10});
    QTest::keyClick(input(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([this] { return browser->view()->selectedText() == u"cut words"; }));
    QTest::keyClick(input(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(waitFor([this] { return browser->view()->title() == u"field"; }))
        << "the field keeps its text";
    EXPECT_EQ(clipboard->text(), QStringLiteral("cut words"));
}

// A page that replaces its document in the handler of the user's click (which takes every listener
// away, the program's too) and copies at once: its text is taken off the clipboard again, before
// any other program could read it. Where the program owns the clipboard it wrote (X11: ctest runs
// this under Xvfb too).
TEST_F(WebScripts, APageReplacingItsDocumentCannotPlantAText)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("the user's own text"));
    if (!clipboard->ownsClipboard())
        GTEST_SKIP() << "needs a window system whose clipboard the program owns (X11)";
    open(QStringLiteral("/copy-replacing"));
    m_window.activateWindow(); // as the user's click makes it
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    clickAt({150, 50});
    ASSERT_TRUE(waitFor([this] { return browser->view()->title() == u"replaced"; }));
    QTest::qWait(300);
    EXPECT_NE(clipboard->text().toStdString(), "777-888-999");
}

// What the process writes to its standard error while it lives (the descriptor itself: Qt, the
// engine and the C library all write there).
class StandardErrorCapture {
public:
    StandardErrorCapture()
    {
        if (!m_file.open())
            return;
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StandardErrorCapture() { release(); }

    // Puts standard error back; returns what was written meanwhile.
    QByteArray release()
    {
        if (m_saved < 0)
            return m_written;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(std::exchange(m_saved, -1));
        QFile written(m_file.fileName());
        if (written.open(QIODevice::ReadOnly))
            m_written = written.readAll();
        return m_written;
    }

private:
    QTemporaryFile m_file; // under TMPDIR, which the tests leave alone
    int m_saved = -1;
    QByteArray m_written;
};

// A page (and its worker) logging to the console in a loop leaves the program's standard error
// alone: it wrote about 6 MB a second there, among the program's own warnings, which still show.
TEST_F(WebScripts, APageLoggingInALoopLeavesStandardErrorAlone)
{
    StandardErrorCapture capture;
    open(QStringLiteral("/console"));
    ASSERT_TRUE(waitFor([this] { return browser->view()->title().startsWith(u"rounds"); }));
    QTest::qWait(2000);
    qWarning("the program's own warning");
    const QByteArray written = capture.release();
    EXPECT_GT(browser->view()->title().mid(7).toInt(), 10) << "the page did not keep logging";
    EXPECT_TRUE(written.contains("the program's own warning"));
    EXPECT_LT(written.size(), 2048) << written.left(500).toStdString();
}

// A page's microphone request reaches no sound server, whose client would write its files under
// HOME or the runtime folder (this needs the sound server's client library installed to fail).
TEST_F(WebScripts, AMicrophoneRequestWritesNothing)
{
    open(QStringLiteral("/microphone"));
    ASSERT_TRUE(waitFor([this] { return browser->view()->title() == u"refused"; }));
    QTest::qWait(500);
    for (const QString& dir : {g_home, qEnvironmentVariable("XDG_RUNTIME_DIR")})
        EXPECT_EQ(keypane::test::entriesUnder(dir).join(QLatin1Char('\n')).toStdString(), "")
            << dir.toStdString();
}

// "NAME=VALUE" lines, as env prints them, or the entries of /proc/PID/environ: sorted, one a line,
// without those a shell sets for itself.
std::string environmentEntries(const QList<QByteArray>& entries)
{
    QStringList found;
    for (const QByteArray& entry : entries) {
        const QString text = QString::fromLocal8Bit(entry);
        const QString name = text.section(u'=', 0, 0);
        if (text.contains(u'=') && !QStringList{"PWD", "OLDPWD", "SHLVL", "_"}.contains(name))
            found << text;
    }
    found.sort();
    return found.join(u'\n').toStdString();
}

// The desktop's browser gets the environment the program was started with, not the one the program
// made for Qt and the engine (no OpenGL for the window system, no shader cache, the engine's flags)
// nor, here, the test's fresh HOME; and no descriptor but its standard streams, on /dev/null: none of
// the engine's sockets, shared memory and pipes, nor the program's output. ctest puts a stand-in
// xdg-open on PATH, which writes what it got.
TEST_F(WebScripts, TheDesktopsBrowserGetsTheStartEnvironmentAndNoDescriptor)
{
    const QString log = qEnvironmentVariable("KEYPANE_TEST_DESKTOP_LOG");
    if (log.isEmpty())
        GTEST_SKIP() << "needs the stand-in xdg-open and its log, as ctest gives them";
    const QString descriptors = log + QStringLiteral(".descriptors");
    QFile::remove(log);
    QFile::remove(descriptors);
    HomeWebPage::setDesktopOpener({}); // the real one
    QFile start(QStringLiteral("/proc/self/environ"));
    ASSERT_TRUE(start.open(QIODevice::ReadOnly));
    const std::string expected = environmentEntries(start.readAll().split('\0'));
    ASSERT_EQ(expected.find("HOME=" + qgetenv("HOME").toStdString() + "\n"), std::string::npos)
        << "the test's own HOME is no longer the one it was started with";
    open(QStringLiteral("/link"));
    clickLink();
    ASSERT_TRUE(waitFor([&log] { return QFile::exists(log); }));
    QFile written(log);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = written.readAll().split('\n');
    EXPECT_EQ(lines.takeFirst(), "https://example.invalid/clicked");
    const std::string got = environmentEntries(lines);
    EXPECT_EQ(got, expected);
    QFile given(descriptors);
    ASSERT_TRUE(given.open(QIODevice::ReadOnly));
    EXPECT_EQ(given.readAll().toStdString(), "0 /dev/null\n1 /dev/null\n2 /dev/null\n");
    QFile::remove(log);
    QFile::remove(descriptors);
}

// The helper processes the engine has started for this process: their --utility-sub-type values.
QStringList utilityProcesses()
{
    QStringList found;
    for (const QList<QByteArray>& arguments : keypane::test::childProcessArguments()) {
        for (const QByteArray& argument : arguments) {
            if (argument.startsWith("--utility-sub-type="))
                found << QString::fromLatin1(argument.mid(19));
        }
    }
    return found;
}

// A page's sound and device calls start no helper of the engine's (its audio and video capture
// services would run without the sandbox, in the program's namespaces): the services stay in the
// program, with a silent stand-in for the audio output and stand-ins for the devices.
TEST_F(WebScripts, SoundAndDeviceCallsStartNoHelper)
{
    open(QStringLiteral("/sound"));
    ASSERT_TRUE(waitFor([this] { return browser->view()->title().startsWith(u"devices"); }));
    QTest::qWait(1000);
    EXPECT_EQ(utilityProcesses().join(u' ').toStdString(), "");
}

int main(int argc, char** argv)
{
    return keypane::test::runTestsInFreshHome(argc, argv, g_home);
}

#include "web_script_test.moc"
