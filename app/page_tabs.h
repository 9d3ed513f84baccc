// The main window's five pages: Qt's tab widget with the row of tab headers a property sheet has.
#pragma once

#include <QTabBar>
#include <QTabWidget>

class QScrollArea;

namespace keypane {

// Qt's tab widget whose header row is a fixed number of pixels high and whose pages lie one pixel
// inside the frame on the left, three on the right and two at the bottom, as a property sheet
// places them (the widget's own style gives those rectangles). Ctrl+Tab and Ctrl+Shift+Tab are
// Qt's own; the main window adds Ctrl+PgDn and Ctrl+PgUp.
class PageTabs : public QTabWidget {
    Q_OBJECT
public:
    // Height of the row of tab headers with the desktop's usual font, in pixels; pages start below it.
    static constexpr int kHeaderHeight = 22;
    // The row's height with the desktop's font: it grows as the labels' font does.
    static int headerHeight();
    // Where the pages lie in a tab widget whose whole area is rect.
    static QRect pageArea(const QRect& rect) { return rect.adjusted(1, headerHeight(), -3, -2); }

    explicit PageTabs(QWidget* parent = nullptr);

    // The page of a tab, whether it scrolls or not.
    QWidget* page(int index) const;
    // Where the window is smaller than its template, each page keeps its own size (pageSize) inside
    // a scroll area of its own, which scrolls a control that takes the focus into view; an empty
    // size puts the pages back to fill the page area. Readers meet the scroll areas only then.
    void setScrollingPageSize(const QSize& pageSize);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The scroll area of the page shown, if it scrolls and its page holds the control.
    QScrollArea* scrollAreaHolding(const QWidget* control) const;
};

// The row of tabs. The wheel passing over it never switches pages; its focus mark shows whenever it
// has the focus, also after a click (the style would draw it only after a key moved the focus); a
// click on a tab takes the focus. Screen readers meet one page tab per tab, the current one
// selected, and hear that tab whenever the focus comes onto the row.
class PageTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit PageTabBar(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void initStyleOption(QStyleOptionTab* option, int tabIndex) const override;
    // As tall as the header row, so that a label sits in the middle of what shows of its tab.
    QSize tabSizeHint(int index) const override;
};

} // namespace keypane
