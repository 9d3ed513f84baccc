#include "app/tab_strip.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace keypane {

TabStrip::TabStrip(QWidget* parent) : QWidget(parent), m_bar(new QTabBar(this))
{
    m_bar->setDrawBase(false);
    m_bar->setExpanding(false);
    m_bar->setUsesScrollButtons(false);
    // As a dialog's tab control: a click on a tab takes the focus, so that what is typed next
    // reaches no page until the user moves into the one shown; focus given to the strip goes to it.
    m_bar->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_bar);
    m_bar->installEventFilter(this);
    connect(m_bar, &QTabBar::currentChanged, this, [this] { emit selectionChanged(); });
}

void TabStrip::insertItem(int index, const QString& text)
{
    const QSignalBlocker blocker(m_bar); // the first tab becomes current by itself: no notification
    m_bar->insertTab(index, text);
}

void TabStrip::setCurrentSelection(int index)
{
    const QSignalBlocker blocker(m_bar);
    m_bar->setCurrentIndex(index);
}

int TabStrip::currentSelection() const
{
    return m_bar->currentIndex();
}

bool TabStrip::eventFilter(QObject* watched, QEvent* event)
{
    // Pages change only when the user picks a tab, never under a passing mouse wheel.
    if (watched == m_bar && event->type() == QEvent::Wheel)
        return true;
    return QWidget::eventFilter(watched, event);
}

void TabStrip::setTabPage(int index, QWidget* page)
{
    if (index >= m_pages.size())
        m_pages.resize(index + 1);
    m_pages[index] = page;
}

QWidget* TabStrip::pageOfTab(int index) const
{
    return m_pages.value(index);
}

int TabStrip::tabOfPage(const QWidget* page) const
{
    for (qsizetype i = 0; i < m_pages.size(); ++i)
        if (page && m_pages[i] == page)
            return int(i);
    return -1;
}

QRect TabStrip::pageRect() const
{
    return rect().adjusted(1, kHeaderHeight, -3, -2);
}

void TabStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_bar->setGeometry(2, 0, width() - 4, kHeaderHeight);
}

void TabStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.shape = QTabBar::RoundedNorth;
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    frame.rect = rect().adjusted(0, kHeaderHeight - 1, 0, 0);
    frame.tabBarSize = m_bar->size();
    frame.tabBarRect = m_bar->geometry();
    frame.selectedTabRect = m_bar->tabRect(m_bar->currentIndex()).translated(m_bar->pos());
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

} // namespace keypane
