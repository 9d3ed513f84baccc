#include "pages/info/home_view.h"

#include "dialogs/first_paint.h"
#include "pages/info/guide_view.h"
#include "pages/info/home_address.h"
#include "pages/info/home_view_factory.h"
#include "process/hardening.h"
#include "process/startup_marks.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPluginLoader>
#include <QVBoxLayout>

namespace keypane {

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
        m_notice = new QLabel(QString::fromUtf8("首页无法显示：找不到本程序的网页组件（keypane_web）。\n\n"
                                                "加密、解密、小工具和关于各页不受影响，可以照常使用。"),
                              this);
        m_notice->setTextFormat(Qt::PlainText);
        m_notice->setWordWrap(true);
        m_notice->setAlignment(Qt::AlignCenter);
        m_notice->setMargin(24);
        m_notice->setToolTip(loader.errorString());
        layout()->addWidget(m_notice);
        m_notice->show();
        startupMark("home-failed");
    }
    emit viewCreated();
}

} // namespace keypane
