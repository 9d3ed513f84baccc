#include "app/main_window.h"

#include "app/app_icon.h"
#include "pages/cipher/decrypt_page.h"
#include "pages/cipher/encrypt_page.h"
#include "pages/info/about_page.h"
#include "pages/info/home_page.h"
#include "pages/tools/tools_page.h"
#include "process/first_paint.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyleOptionTabWidgetFrame>
#include <QWindow>

#include <algorithm>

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
        return PageTabs::pageArea(units.rect(kStrip.x, kStrip.y, kStrip.cx, kStrip.cy)).size();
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

    // The tab widget is made before the first font is asked for: Qt meets the accessibility bus
    // while making its strip, and may read the system's fonts meanwhile (see Application).
    m_tabs = new PageTabs(this);
    m_tabs->tabBar()->setObjectName(QStringLiteral("tabStrip"));
    setFont(dialogFont(9));

    // The five tabs in their order, each page whole as it is made (the home page opening its
    // address), made inside the tab widget so that no page is ever a window of its own.
    const struct {
        QString label;
        DialogPage* page;
    } tabs[] = {
        {QStringLiteral("首页"), new HomePage(m_tabs)},    {QStringLiteral("加密"), new EncryptPage(m_tabs)},
        {QStringLiteral("解密"), new DecryptPage(m_tabs)}, {QStringLiteral("小工具"), new ToolsPage(m_tabs)},
        {QStringLiteral("关于"), new AboutPage(m_tabs)},
    };
    QList<DialogPage*> pages;
    for (const auto& tab : tabs) {
        tab.page->setAccessibleName(tab.label); // a reader names the page by its tab
        m_tabs->addTab(tab.page, tab.label);
        pages.append(tab.page);
    }

    m_units = fittingUnits(pages);
    m_fullSize = m_units.size(kWindowSize.width(), kWindowSize.height());
    m_fullPageSize = PageTabs::pageArea(m_units.rect(kStrip.x, kStrip.y, kStrip.cx, kStrip.cy)).size();
    fitToScreen();
    m_tabs->setCurrentIndex(0);
    connect(m_tabs, &QTabWidget::currentChanged, this, &MainWindow::keepFocusOnAControl);

    // Qt's tab widget takes Ctrl+Tab and Ctrl+Shift+Tab; a property sheet also takes Ctrl+PgDn and
    // Ctrl+PgUp, wherever the focus is.
    const auto shortcut = [this](const QKeySequence& keys, int step) {
        auto* action = new QAction(this);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, [this, step] {
            m_tabs->setCurrentIndex((m_tabs->currentIndex() + step + m_tabs->count()) % m_tabs->count());
        });
        addAction(action);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);

    // The icon comes in the frame after the first: drawn at seven sizes and handed to the window
    // system whole, it would hold back the window itself.
    callAfterFirstPaint(this, [this] { setWindowIcon(applicationIcon()); });
    // The window manager's frame is known once the window is on the screen: the window then fits
    // again with it, and again whenever its screen or the screen's free area changes.
    callAfterFirstPaint(this, [this] {
        fitToScreen();
        connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* screen) {
            fitToScreen();
            connect(screen, &QScreen::availableGeometryChanged, this, &MainWindow::fitToScreen,
                    Qt::UniqueConnection);
        });
        connect(screen(), &QScreen::availableGeometryChanged, this, &MainWindow::fitToScreen);
    });
}

void MainWindow::fitToScreen()
{
    const QRect available = screen()->availableGeometry();
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize room = available.size().shrunkBy(frame);
    // A page that scrolls one way needs room for the scroll bar the other way.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    QSize size = m_fullSize;
    if (size.height() > room.height())
        size.rwidth() += bar;
    if (size.width() > room.width())
        size.rheight() += bar;
    size = size.boundedTo(room);
    setFixedSize(size);
    const QRect strip = m_units.rect(kStrip.x, kStrip.y, kStrip.cx, kStrip.cy);
    m_tabs->setGeometry(QRect(strip.topLeft(), strip.size() + size - m_fullSize));
    m_tabs->setScrollingPageSize(size == m_fullSize ? QSize() : m_fullPageSize);
    if (!isVisible())
        return;
    // The whole frame inside the available area, as near where it was as it can be (the frame's
    // new size: the window system may not have answered the resize yet).
    const QRect outer(frameGeometry().topLeft(), size.grownBy(frame));
    const auto within = [](int at, int first, int last) { return std::max(first, std::min(at, last)); };
    const QPoint inside(within(outer.x(), available.left(), available.right() + 1 - outer.width()),
                        within(outer.y(), available.top(), available.bottom() + 1 - outer.height()));
    if (inside != outer.topLeft())
        move(inside);
}

QRect MainWindow::pageRect() const
{
    QStyleOptionTabWidgetFrame option;
    option.initFrom(m_tabs);
    option.rect = m_tabs->rect();
    const QRect contents = m_tabs->style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, m_tabs);
    return contents.translated(m_tabs->pos());
}

void MainWindow::keepFocusOnAControl()
{
    QWidget* page = m_tabs->page(m_tabs->currentIndex());
    QWidget* focused = QApplication::focusWidget();
    // Qt's stack has put the focus on the control last used in the new page, or its first one, or
    // on the page itself (or the scroll area it lies in) when it has none.
    if (focused != page && focused != m_tabs->currentWidget())
        return;
    if (QWidget* first = firstControl(page))
        first->setFocus(Qt::TabFocusReason);
    else
        m_tabs->tabBar()->setFocus(Qt::TabFocusReason);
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

} // namespace keypane
