#include "app/tab_strip.h"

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
