#include "pages/web/home_browser.h"

#include "dialogs/notice_label.h"
#include "pages/web/home_web_page.h"
#include "pages/web/home_web_view.h"
#include "process/hardening.h"
#include "process/startup_marks.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QQuickWindow>
#include <QVBoxLayout>

#include <utility>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace keypane {

QString webEngineStartProblem()
{
#ifdef Q_OS_UNIX
    if (getuid() != 0 && geteuid() != 0)
        return {};
    // The user may turn the sandbox off for the engine; the program never does it itself.
    if (browserSandboxTurnedOff())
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
    m_address = address;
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
        m_notice = makeNoticeLabel(problem, this);
        layout()->addWidget(m_notice);
        m_notice->show(); // at once, not on the next turn of the event loop
        setFocusProxy(nullptr);
        startupMark("home-notice");
        emit viewCreated();
        return;
    }
    // The first view starts the engine, with the flags set before the application object was made
    // (the environment stays as it is from then on: other threads read it). Its sandbox needs this
    // process dumpable for that moment.
    static bool engineStarted = false;
    const auto makeView = [this] { m_view = new HomeWebView(m_home, this); };
    if (!std::exchange(engineStarted, true) && m_startEngine)
        m_startEngine(makeView);
    else
        makeView();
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
    column->addWidget(makeNoticeLabel(why, m_stopNotice));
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
    m_pending = m_address.isEmpty() ? m_home.toString() : m_address;
    createView();
    if (hadFocus && m_view)
        m_view->setFocus();
}

} // namespace keypane
