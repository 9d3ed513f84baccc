#include "app/page_tabs.h"

#include "dialogs/dialog_units.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHash>
#include <QInputMethod>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionTab>
#include <QWheelEvent>
#include <QWindow>

namespace keypane {

namespace {

// Gives the tab widget its header row and page rectangle; everything else is the desktop's style.
class PageTabsStyle : public QProxyStyle {
public:
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        const QRect all = option->rect;
        switch (element) {
        case SE_TabWidgetTabBar:
            return QRect(all.x() + 2, all.y(), all.width() - 4, PageTabs::headerHeight());
        case SE_TabWidgetTabPane: // the frame's top line runs under the headers' lowest row
            return all.adjusted(0, PageTabs::headerHeight() - 1, 0, 0);
        case SE_TabWidgetTabContents:
            return PageTabs::pageArea(all);
        default:
            return QProxyStyle::subElementRect(element, option, widget);
        }
    }
};

// One tab: named by its label, selected while current, focused only while the bar has the focus.
// Qt's own tab says it is focused whenever it is current, so that with the focus in a page two
// objects would claim it.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TabAccessible(QTabBar* bar, int index) : m_bar(bar), m_index(index) {}

    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_bar); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? m_bar->tabText(m_index) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect tab = m_bar->tabRect(m_index);
        return QRect(m_bar->mapToGlobal(tab.topLeft()), tab.size());
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const bool current = m_bar->currentIndex() == m_index;
        s.selectable = true;
        s.selected = current;
        s.focusable = true;
        s.focused = current && m_bar->hasFocus();
        s.invisible = !m_bar->isVisible();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    // Activating a tab picks it, as a click does.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && isValid())
            m_bar->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QTabBar> m_bar;
    int m_index;
};

// The list of tabs: one child per tab. The focus belongs to the current tab, not to the list.
class TabBarAccessible : public QAccessibleWidget {
public:
    explicit TabBarAccessible(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    ~TabBarAccessible() override
    {
        for (QAccessible::Id id : std::as_const(m_tabs))
            QAccessible::deleteAccessibleInterface(id);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focused = false;
        return s;
    }
    int childCount() const override { return bar()->count(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= bar()->count())
            return nullptr;
        if (!m_tabs.contains(index))
            m_tabs.insert(index, QAccessible::registerAccessibleInterface(new TabAccessible(bar(), index)));
        return QAccessible::accessibleInterface(m_tabs.value(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (auto it = m_tabs.cbegin(); it != m_tabs.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const int tab = bar()->tabAt(bar()->mapFromGlobal(QPoint(x, y)));
        return tab >= 0 ? child(tab) : nullptr;
    }

private:
    QTabBar* bar() const { return static_cast<QTabBar*>(widget()); }

    mutable QHash<int, QAccessible::Id> m_tabs;
};

constexpr int kShownMargin = 8; // pixels round a control scrolled into view: its focus band and more

// Scrolls so that first..last shows in a view of size view, with the margin where that fits, or
// as much of it from first as fits.
void bringIntoView(QScrollBar* bar, int first, int last, int view, int wantedMargin)
{
    for (int margin : {wantedMargin, 0}) {
        if (last - first + 1 + 2 * margin > view)
            continue;
        if (first - margin < bar->value())
            bar->setValue(first - margin);
        else if (last + margin >= bar->value() + view)
            bar->setValue(last + margin - view + 1);
        return;
    }
    bar->setValue(first);
}

// rect: in the coordinates of the area's page.
void bringIntoView(QScrollArea* area, const QRect& rect, int margin)
{
    bringIntoView(area->horizontalScrollBar(), rect.left(), rect.right(), area->viewport()->width(), margin);
    bringIntoView(area->verticalScrollBar(), rect.top(), rect.bottom(), area->viewport()->height(), margin);
}

// Where a control's caret is, in the page's coordinates (for a control without one, the middle
// line Qt gives every widget).
QRect caretIn(const QWidget* page, const QWidget* control)
{
    const QRect caret = control->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return {control->mapTo(page, caret.topLeft()), caret.size()};
}

QAccessibleInterface* tabBarFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(PageTabBar::staticMetaObject.className()) && object)
        return new TabBarAccessible(static_cast<QTabBar*>(object));
    // The tab widget's stack of pages only holds them: a plain holder to readers, which they pass
    // by, not a "layered pane" they name before every page.
    if (className == QLatin1String("QStackedWidget") && object && qobject_cast<PageTabs*>(object->parent()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Client);
    return nullptr;
}

} // namespace

int PageTabs::headerHeight()
{
    return qRound(kHeaderHeight * desktopFontScale());
}

PageTabs::PageTabs(QWidget* parent) : QTabWidget(parent)
{
    // The style is this widget's alone: its pages and their controls keep the application's.
    auto* style = new PageTabsStyle;
    style->setParent(this);
    setStyle(style);
    setTabBar(new PageTabBar(this));
    // Each tab as wide as its label, as a property sheet's (the tab widget makes them share the row).
    tabBar()->setExpanding(false);
    // In a page that scrolls, the caret of the focused control stays in view wherever it moves.
    connect(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged, this, [this] {
        QWidget* focused = QApplication::focusWidget();
        if (QScrollArea* area = scrollAreaHolding(focused))
            bringIntoView(area, caretIn(area->widget(), focused), 0);
    });
}

bool PageTabs::eventFilter(QObject* watched, QEvent* event)
{
    // The control that takes the focus in a page that scrolls comes into view whole (as much of it
    // as fits, from its top left), with its caret, before its focus frame is placed: a frame put on
    // a control outside the view stays hidden when the control scrolls in.
    if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
        auto* control = static_cast<QWidget*>(watched);
        if (QScrollArea* area = scrollAreaHolding(control)) {
            bringIntoView(area, QRect(control->mapTo(area->widget(), QPoint(0, 0)), control->size()),
                          kShownMargin);
            bringIntoView(area, caretIn(area->widget(), control), 0);
        }
    }
    return QTabWidget::eventFilter(watched, event);
}

QScrollArea* PageTabs::scrollAreaHolding(const QWidget* control) const
{
    // A control of the page, not the area's own viewport or scroll bars (which the focus may pass
    // through when a page with no control of its own is shown).
    auto* area = qobject_cast<QScrollArea*>(currentWidget());
    return area && control && area->widget() && area->widget()->isAncestorOf(control) ? area : nullptr;
}

QWidget* PageTabs::page(int index) const
{
    QWidget* shown = widget(index);
    auto* area = qobject_cast<QScrollArea*>(shown); // no page is a scroll area itself
    return area ? area->widget() : shown;
}

void PageTabs::setScrollingPageSize(const QSize& pageSize)
{
    const bool scrolling = !pageSize.isEmpty();
    if (scrolling == (qobject_cast<QScrollArea*>(widget(0)) != nullptr)) {
        for (int i = 0; scrolling && i < count(); ++i)
            page(i)->resize(pageSize);
        return;
    }
    // Every focus change is looked at while the pages scroll, and before the control's own filters
    // (the style's focus frame among them) see it.
    if (scrolling)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
    QWidget* focused = QApplication::focusWidget();
    const int current = currentIndex();
    {
        // The same tabs in the same order: no page switch to speak of.
        const QSignalBlocker quiet(this);
        for (int i = 0; i < count(); ++i) {
            const QString label = tabText(i);
            QWidget* shown = widget(i);
            QWidget* page = this->page(i);
            removeTab(i);
            if (scrolling) {
                auto* area = new QScrollArea;
                area->setFrameShape(QFrame::NoFrame);
                area->setFocusPolicy(Qt::NoFocus); // Tab goes from the strip to the page's controls
                area->setWidget(page);
                // The tab widget's pane shows through, as it does behind a page that fits.
                area->viewport()->setAutoFillBackground(false);
                page->setAutoFillBackground(false);
                page->resize(pageSize);
                insertTab(i, area, label);
            } else {
                static_cast<QScrollArea*>(shown)->takeWidget();
                delete shown;
                insertTab(i, page, label);
            }
        }
        setCurrentIndex(current);
    }
    if (focused && isAncestorOf(focused))
        focused->setFocus(Qt::OtherFocusReason);
}

PageTabBar::PageTabBar(QWidget* parent) : QTabBar(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(tabBarFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setDrawBase(false);
    setUsesScrollButtons(false);
    // A click on a tab takes the focus, so that what is typed next reaches no page until the user
    // moves into the one shown.
    setFocusPolicy(Qt::StrongFocus);
}

void PageTabBar::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

void PageTabBar::focusInEvent(QFocusEvent* event)
{
    QTabBar::focusInEvent(event);
    // Qt tells readers that the row has the focus; they then name the row, not the tab. Once that
    // has been said, the tab itself takes the focus for them, as it does when an arrow key moves it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!hasFocus() || currentIndex() < 0 || !QAccessible::isActive())
                return;
            QAccessibleEvent focus(this, QAccessible::Focus);
            focus.setChild(currentIndex());
            QAccessible::updateAccessibility(&focus);
        },
        Qt::QueuedConnection);
}

QSize PageTabBar::tabSizeHint(int index) const
{
    return {QTabBar::tabSizeHint(index).width(), PageTabs::headerHeight()};
}

void PageTabBar::initStyleOption(QStyleOptionTab* option, int tabIndex) const
{
    QTabBar::initStyleOption(option, tabIndex);
    if (option->state & QStyle::State_HasFocus)
        option->state |= QStyle::State_KeyboardFocusChange;
}

} // namespace keypane
