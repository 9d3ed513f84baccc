#include "pages/info/home_view.h"

#include "dialogs/notice_label.h"
#include "pages/info/guide_view.h"
#include "pages/info/home_address.h"
#include "pages/info/home_view_factory.h"
#include "process/first_paint.h"
#include "process/hardening.h"
#include "process/qt_messages.h"
#include "process/startup_marks.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPluginLoader>
#include <QVBoxLayout>

namespace keypane {

namespace {

// The flags for the engine's start, added to the user's, each once. One helper process fewer
// (about 50 MB): the engine's utility processes start from the sandboxed zygote too; the sandbox
// stays on. No audio device or sound server: a page's microphone or sound request would otherwise
// start the sound server's client, which writes under the user's home. The engine's audio and video
// capture services, which a page's sound or device calls start, run in the browser process, the audio
// output a silent stand-in and the devices stand-ins too: as helper processes they would run without
// the sandbox, in the program's namespaces (the engine's sandbox for audio dies on this C library's
// system calls), and the video capture service would open the cameras. Feature lists are merged into
// the user's: the engine reads only the last of each.
QByteArray withEngineFlags(const QByteArray& userFlags)
{
    QList<QByteArray> flags = userFlags.split(' ');
    flags.removeAll(QByteArray());
    for (const QByteArray flag :
         {"--no-unsandboxed-zygote", "--disable-audio-output", "--use-fake-device-for-media-stream"}) {
        if (!flags.contains(flag))
            flags << flag;
    }
    const auto addFeature = [&flags](const QByteArray& featureSwitch, const QByteArray& feature) {
        for (auto flag = flags.rbegin(); flag != flags.rend(); ++flag) {
            if (flag->startsWith(featureSwitch + '=')) {
                if (!flag->mid(featureSwitch.size() + 1).split(',').contains(feature))
                    *flag += ',' + feature;
                return;
            }
        }
        flags << featureSwitch + '=' + feature;
    };
    addFeature("--disable-features", "AudioServiceOutOfProcess");
    addFeature("--enable-features", "RunVideoCaptureServiceInBrowserProcess");
    return flags.join(' ');
}

} // namespace

QWidget* makeHomeView(const QUrl& home, QWidget* parent)
{
    if (isBundledAddress(home))
        return new GuideView(home, parent);
    return new WebHomeView(home, webModuleDirectory(), parent);
}

QString webModuleDirectory()
{
    // The module's place relative to the program's, the same in the build tree and installed.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(KEYPANE_WEB_MODULE_DIR));
}

void prepareWebViewStart()
{
    // The engine's report of its settings stays off the terminal (QT_LOGGING_RULES brings it back).
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    // The engine shares OpenGL contexts with the widgets (it would set this itself, too late).
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The program writes no file: neither Qt nor Mesa may keep compiled shaders in the user's cache.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    qputenv("MESA_SHADER_CACHE_DISABLE", "true");

    // Set here, before any thread of the program runs: the engine reads them when the first view
    // starts it, and the desktop's browser is started with the environment as it was at start.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", withEngineFlags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS")));

    // The module draws through Qt Quick's software scene graph (it chooses it before its first view),
    // so that nothing needs GLX: the window system's OpenGL stays off, and no GLX context is made at
    // start-up (about 140 ms). Unless the user chose a scene graph, or the window system's OpenGL.
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND") ||
        qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        return;
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    // Qt and the web engine remark on that at every start; it needs no one's attention.
    leaveOutQtMessages(
        {QStringLiteral(
             "QXcbIntegration: Cannot create platform OpenGL context, neither GLX nor EGL are enabled"),
         QStringLiteral("No suitable graphics backend found")});
}

WebHomeView::WebHomeView(const QUrl& home, const QString& moduleDirectory, QWidget* parent)
    : QWidget(parent), m_home(home), m_moduleDirectory(moduleDirectory)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setFocusPolicy(Qt::StrongFocus); // a tab stop of its page until the view takes over
    callAfterFirstPaint(this, [this] {
        startupMark("window-painted");
        createView();
    });
}

void WebHomeView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (m_view || m_notice)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("正在载入…"));
}

void WebHomeView::createView()
{
    if (m_view || m_notice)
        return;
    QPluginLoader loader(QDir(m_moduleDirectory).filePath(QStringLiteral("keypane_web")));
    auto* factory = qobject_cast<HomeViewFactory*>(loader.instance());
    if (factory)
        m_view = factory->createHomeView(
            m_home, this, [](const std::function<void()>& start) { startBrowserEngine(start); });
    if (m_view) {
        layout()->addWidget(m_view);
        m_view->show();
        setFocusProxy(m_view);
    } else {
        m_notice =
            makeNoticeLabel(QString::fromUtf8("首页无法显示：找不到本程序的网页组件（keypane_web）。\n\n"
                                              "加密、解密、小工具和关于各页不受影响，可以照常使用。"),
                            this);
        m_notice->setToolTip(loader.errorString());
        layout()->addWidget(m_notice);
        m_notice->show();
        startupMark("home-failed");
    }
    emit viewCreated();
}

} // namespace keypane
