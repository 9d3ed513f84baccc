// The main dialog's tab strip: a row of tab headers over a framed area that holds the pages.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QTabBar;

namespace keypane {

class TabStrip : public QWidget {
    Q_OBJECT
public:
    // Height of the row of tab headers, in pixels; pages start below it.
    static constexpr int kHeaderHeight = 22;

    explicit TabStrip(QWidget* parent = nullptr);

    QTabBar* tabBar() const { return m_bar; }
    void insertItem(int index, const QString& text);
    // Selects a tab without raising selectionChanged(), as the program's own choice.
    void setCurrentSelection(int index);
    // The selected tab, -1 when none.
    int currentSelection() const;
    // The page a tab shows, as the main window tells; screen readers find it as the tab's content.
    void setTabPage(int index, QWidget* page);
    QWidget* pageOfTab(int index) const;
    int tabOfPage(const QWidget* page) const;
    // Where pages go: the client area less one pixel left, the header row on top, three pixels
    // right and two at the bottom.
    QRect pageRect() const;

signals:
    // The user picked another tab.
    void selectionChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QTabBar* m_bar;
    QList<QPointer<QWidget>> m_pages;
};

} // namespace keypane
