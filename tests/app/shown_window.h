// The main window shown and active, as the user meets it, and what tests ask of it.
#pragma once

#include "app/main_window.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace keypane::test {

// A fixture (Base: ::testing::Test, or TestWithParam<...> for a table) whose window is shown and
// active before each test.
template <class Base = ::testing::Test> class ShownWindowTest : public Base {
protected:
    void SetUp() override
    {
        window = std::make_unique<MainWindow>();
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // As the user does: a click on the tab's header.
    void clickTab(int tab)
    {
        QTabBar* bar = window->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    }

    // Whether the focus is on a control of a page that is not shown.
    bool focusInHiddenPage() const
    {
        QWidget* focused = QApplication::focusWidget();
        for (int tab = 0; tab < window->tabBar()->count(); ++tab) {
            QWidget* page = window->pageOfTab(tab);
            if (!page->isVisible() && focused && page->isAncestorOf(focused))
                return true;
        }
        return false;
    }

    std::unique_ptr<MainWindow> window;
};

} // namespace keypane::test
