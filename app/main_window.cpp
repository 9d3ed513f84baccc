#include "app/main_window.h"

#include "app/app_icon.h"
#include "app/page_tab_bar.h"
#include "pages/cipher/decrypt_page.h"
#include "pages/cipher/encrypt_page.h"
#include "pages/info/about_page.h"
#include "pages/info/home_page.h"
#include "pages/tools/tools_page.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

#include <utility>

namespace keypane {

namespace {

// The main window's size and its tab strip's area, in dialog units.
constexpr QSize kWindowSize(401, 337);
constexpr DluRect kStrip{7, 7, 387, 323};

QWidget* firstControl(QWidget* page)
{
    for (QWidget* w = page->nextInFocusChain(); w != page && page->isAncestorOf(w);
         w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(page) && !w->focusProxy())
            return w;
    }
    return nullptr;
}

// The pages are laid out in their own (smaller) font. With the fonts of the dialog manager they
// fit under the tab headers; a UI font whose small size is relatively wide would push controls
// past the page, so the main window's units grow until every page fits.
DialogUnits fittingUnits(const QList<DialogPage*>& pages)
{
    QSize needed(0, 0);
    for (const DialogPage* page : pages)
        needed = needed.expandedTo(page->dialogLayout()->extent());
    const auto pageSize = [](const DialogUnits& units) {
        const QRect strip = units.rect(kStrip.x, kStrip.y, kStrip.cx, kStrip.cy);
        return QSize(strip.width() - 4, strip.height() - MainWindow::kHeaderHeight - 2);
    };
    const DialogUnits own = DialogUnits::forFont(dialogFont(9));
    double baseX = own.baseX();
    double baseY = own.baseY();
    constexpr double step = 1.0 / 16;
    while (pageSize({baseX, baseY}).width() < needed.width())
        baseX += step;
    while (pageSize({baseX, baseY}).height() < needed.height())
        baseY += step;
    return {baseX, baseY};
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent)
{
    // Minimise and close boxes, no maximise box, fixed size; a top-level window is on the task bar.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Tavik Code"));

    // The strip comes first in the focus chain, then the pages: Tab from the strip enters the page
    // shown, and Tab from its last control comes back round to the strip. The first widgets are
    // made before the first font is asked for: Qt meets the accessibility bus while making them,
    // and may read the system's fonts meanwhile (see Application).
    m_tabBar = new PageTabBar(this);
    m_tabBar->setObjectName(QStringLiteral("tabStrip"));
    m_pages = new QStackedWidget(this);
    setFont(dialogFont(9));

    // The five tabs in their order; each page whole as it is made, the home page opening its address.
    // Made on the stack, so that no page is ever a window of its own, not even for a moment.
    const struct {
        QString label;
        DialogPage* page;
    } tabs[kTabCount] = {
        {QStringLiteral("首页"), new HomePage(m_pages)},
        {QStringLiteral("加密"), new EncryptPage(m_pages)},
        {QStringLiteral("解密"), new DecryptPage(m_pages)},
        {QStringLiteral("小工具"), new ToolsPage(m_pages)},
        {QStringLiteral("关于"), new AboutPage(m_pages)},
    };
    QList<DialogPage*> pages;
    for (const auto& tab : tabs) {
        m_tabBar->addTab(tab.label);
        tab.page->setAccessibleName(tab.label); // a reader names the page by its tab
        m_pages->addWidget(tab.page);
        pages.append(tab.page);
    }

    m_units = fittingUnits(pages);
    setFixedSize(m_units.size(kWindowSize.width(), kWindowSize.height()));
    m_strip = m_units.rect(kStrip.x, kStrip.y, kStrip.cx, kStrip.cy);
    m_tabBar->setGeometry(m_strip.x() + 2, m_strip.y(), m_strip.width() - 4, kHeaderHeight);
    m_pages->setGeometry(pageRect());
    m_tabBar->setCurrentIndex(0);
    m_pages->setCurrentIndex(0);
    connect(m_tabBar, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);

    const auto shortcut = [this](QList<QKeySequence> keys, int step) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, [this, step] { switchPage(step); });
        addAction(action);
    };
    shortcut({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, 1);
    shortcut({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
             -1);
}

QWidget* MainWindow::pageOfTab(int tab) const
{
    return m_pages->widget(tab);
}

QRect MainWindow::pageRect() const
{
    return m_strip.adjusted(1, kHeaderHeight, -3, -2);
}

void MainWindow::switchPage(int step)
{
    QWidget* focused = QApplication::focusWidget();
    const bool inPage = focused && m_pages->isAncestorOf(focused);
    m_tabBar->setCurrentIndex((m_tabBar->currentIndex() + step + kTabCount) % kTabCount);
    if (!inPage)
        return;
    // The stack has put the focus on the control last used in the new page, or its first one;
    // a page without controls hands it to the strip.
    QWidget* page = m_pages->currentWidget();
    QWidget* now = QApplication::focusWidget();
    if (!now || now == page || !page->isAncestorOf(now)) {
        if (QWidget* first = firstControl(page))
            first->setFocus(Qt::TabFocusReason);
        else
            m_tabBar->setFocus(Qt::TabFocusReason);
    }
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::paintEvent(QPaintEvent*)
{
    if (!std::exchange(m_painted, true)) {
        // The icon comes in the frame after the first: drawn at seven sizes and handed to the
        // window system whole, it would hold back the window itself. Painting happens before the
        // frame reaches the screen; a queued call runs after it has.
        QMetaObject::invokeMethod(
            this, [this] { setWindowIcon(applicationIcon()); }, Qt::QueuedConnection);
    }
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.shape = QTabBar::RoundedNorth;
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    frame.rect = m_strip.adjusted(0, kHeaderHeight - 1, 0, 0);
    frame.tabBarSize = m_tabBar->size();
    frame.tabBarRect = m_tabBar->geometry();
    frame.selectedTabRect = m_tabBar->tabRect(m_tabBar->currentIndex()).translated(m_tabBar->pos());
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

} // namespace keypane
