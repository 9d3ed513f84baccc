// The main window: a fixed-size window with Qt's tab bar over a stack of the five pages.
#pragma once

#include "dialogs/dialog_units.h"

#include <QWidget>

class QStackedWidget;
class QTabBar;

namespace keypane {

class MainWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTabCount = 5;
    // Height of the row of tab headers, in pixels; pages start below it.
    static constexpr int kHeaderHeight = 22;

    explicit MainWindow(QWidget* parent = nullptr);

    QTabBar* tabBar() const { return m_tabBar; }
    // The page of a tab: 0 home, 1 encryption, 2 decryption, 3 tools, 4 about.
    QWidget* pageOfTab(int tab) const;
    // Where the pages go, in the window: the tab strip's area less one pixel left, the header row
    // on top, three pixels right and two at the bottom.
    QRect pageRect() const;
    const DialogUnits& units() const { return m_units; }

protected:
    // Escape (Shift held or not) with the focus on the window or its tab strip closes the program;
    // pages keep Escape and Enter to themselves.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The next (step 1) or previous (-1) page, from wherever the focus is. Focus that was in the
    // page left goes into the new one, or to the tab strip when the new one has no control.
    void switchPage(int step);

    DialogUnits m_units;
    QRect m_strip; // the tab strip's whole area: headers and the framed page area
    QTabBar* m_tabBar;
    QStackedWidget* m_pages;
    bool m_painted = false;
};

} // namespace keypane
