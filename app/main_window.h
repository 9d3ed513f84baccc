// The main window: a fixed-size window whose tab widget holds the five pages. Its size is the
// template's in the dialog units of its font, which grows with the desktop's; where that does not
// fit the screen's available area, the window is as large as fits and its pages scroll.
#pragma once

#include "app/page_tabs.h"
#include "dialogs/dialog_units.h"

#include <QWidget>

namespace keypane {

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    QTabBar* tabBar() const { return m_tabs->tabBar(); }
    // The page of a tab: 0 home, 1 encryption, 2 decryption, 3 tools, 4 about.
    QWidget* pageOfTab(int tab) const { return m_tabs->page(tab); }
    // Where the pages go, in the window: the tab strip's area less one pixel left, the header row
    // on top, three pixels right and two at the bottom.
    QRect pageRect() const;
    const DialogUnits& units() const { return m_units; }

protected:
    // Escape (Shift held or not) with the focus on the window or its tab strip closes the program;
    // pages keep Escape and Enter to themselves.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Sizes the window to its template, or to what its screen's available area leaves beside the
    // window manager's frame, and moves it into that area.
    void fitToScreen();
    // After a page switch with the focus in the page left: a page without controls hands the
    // focus to the tab strip rather than keep it on itself.
    void keepFocusOnAControl();

    DialogUnits m_units;
    PageTabs* m_tabs;
    QSize m_fullSize;     // the template's size, in pixels
    QSize m_fullPageSize; // a page's size in a window of the template's size
};

} // namespace keypane
