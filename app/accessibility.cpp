#include "app/accessibility.h"

#include "app/dialog_page.h"
#include "app/main_window.h"
#include "app/tab_strip.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QTabBar>
#include <QWindow>

namespace keypane {

namespace {

// One tab of the strip: a page tab named by its label, selected while it is current, holding its
// page as its only child.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TabAccessible(TabStrip* strip, int index) : m_strip(strip), m_index(index) {}

    bool isValid() const override { return m_strip && m_index < m_strip->tabBar()->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_strip ? m_strip->window()->windowHandle() : nullptr; }

    QAccessibleInterface* parent() const override
    {
        return m_strip ? QAccessible::queryAccessibleInterface(m_strip->tabBar()) : nullptr;
    }
    QAccessibleInterface* child(int index) const override
    {
        QWidget* page = index == 0 && m_strip ? m_strip->pageOfTab(m_index) : nullptr;
        return page ? QAccessible::queryAccessibleInterface(page) : nullptr;
    }
    int childCount() const override { return m_strip && m_strip->pageOfTab(m_index) ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && m_strip && child->object() == m_strip->pageOfTab(m_index) ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* page = child(0);
        return page && page->rect().contains(x, y) ? page : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? m_strip->tabBar()->tabText(m_index) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        QTabBar* bar = m_strip->tabBar();
        const QRect tab = bar->tabRect(m_index);
        return QRect(bar->mapToGlobal(tab.topLeft()), tab.size());
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        QTabBar* bar = m_strip->tabBar();
        const bool current = bar->currentIndex() == m_index;
        s.selectable = true;
        s.selected = current;
        s.focusable = true;
        s.focused = current && bar->hasFocus();
        s.invisible = !bar->isVisible();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    // Activating a tab picks it, as a click does.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && isValid())
            m_strip->tabBar()->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<TabStrip> m_strip;
    int m_index;
};

// The row of tabs: exactly one child per tab.
class TabBarAccessible : public QAccessibleWidget {
public:
    TabBarAccessible(QTabBar* bar, TabStrip* strip)
        : QAccessibleWidget(bar, QAccessible::PageTabList), m_strip(strip)
    {
    }
    ~TabBarAccessible() override
    {
        for (QAccessible::Id id : std::as_const(m_tabs))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return bar()->count(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= bar()->count())
            return nullptr;
        if (!m_tabs.contains(index)) {
            const QAccessible::Id id = QAccessible::registerAccessibleInterface(new TabAccessible(m_strip, index));
            m_tabs.insert(index, id);
        }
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

    QPointer<TabStrip> m_strip;
    mutable QHash<int, QAccessible::Id> m_tabs;
};

// The strip's frame holds only the row of tabs; the pages are reached through their tabs.
class TabStripAccessible : public QAccessibleWidget {
public:
    explicit TabStripAccessible(TabStrip* strip) : QAccessibleWidget(strip, QAccessible::Pane) {}

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(strip()->tabBar()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == strip()->tabBar() ? 0 : -1;
    }

private:
    TabStrip* strip() const { return static_cast<TabStrip*>(widget()); }
};

// A page on the strip: a pane named by its tab, whose parent is that tab.
class StripPageAccessible : public QAccessibleWidget {
public:
    StripPageAccessible(DialogPage* page, TabStrip* strip)
        : QAccessibleWidget(page, QAccessible::Pane), m_strip(strip)
    {
    }

    QAccessibleInterface* parent() const override
    {
        if (!m_strip)
            return QAccessibleWidget::parent();
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(m_strip->tabBar());
        const int tab = m_strip->tabOfPage(widget());
        return bar && tab >= 0 ? bar->child(tab) : QAccessibleWidget::parent();
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && m_strip) {
            const int tab = m_strip->tabOfPage(widget());
            if (tab >= 0)
                return m_strip->tabBar()->tabText(tab);
        }
        return QAccessibleWidget::text(t);
    }

private:
    QPointer<TabStrip> m_strip;
};

QAccessibleInterface* mainWindowFactory(const QString& className, QObject* object)
{
    // Asked once per class of the object's hierarchy; answer for the most derived only.
    if (!object || !object->isWidgetType() || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (qobject_cast<MainWindow*>(widget))
        return new QAccessibleWidget(widget, QAccessible::Window); // named by its title
    if (auto* strip = qobject_cast<TabStrip*>(widget))
        return new TabStripAccessible(strip);
    auto* strip = qobject_cast<TabStrip*>(widget->parentWidget());
    if (!strip)
        return nullptr;
    if (auto* bar = qobject_cast<QTabBar*>(widget); bar && bar == strip->tabBar())
        return new TabBarAccessible(bar, strip);
    if (auto* page = qobject_cast<DialogPage*>(widget))
        return new StripPageAccessible(page, strip);
    return nullptr;
}

} // namespace

void installMainWindowAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(mainWindowFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace keypane
