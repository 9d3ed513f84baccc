// The main window: a fixed-size window whose tab widget holds the five pages.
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
    QWidget* pageOfTab(int tab) const { return m_tabs->widget(tab); }
    // Where the pages go, in the window: the tab strip's area less one pixel left, the header row
    // on top, three pixels right and two at the bottom.
    QRect pageRect() const;
    const DialogUnits& units() const { return m_units; }

protected:
    // Escape (Shift held or not) with the focus on the window or its tab strip closes the program;
    // pages keep Escape and Enter to themselves.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // After a page switch with the focus in the page left: a page without controls hands the
    // focus to the tab strip rather than keep it on itself.
    void keepFocusOnAControl();

    DialogUnits m_units;
    PageTabs* m_tabs;
};

} // namespace keypane
