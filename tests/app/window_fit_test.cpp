// The window on a 1920 x 1080 screen, at 100 % and 200 % (ctest's rows), with the desktop's usual
// font and with a 20-point one: it grows with the font through the dialog units, never reaches
// past the screen's available area, and where it cannot show its pages whole, every control is
// reached by Tab and shown whole when it has the focus.
#include "app/application.h"
#include "app/main_window.h"
#include "dialogs/dialog_units.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace keypane;

namespace {

struct FontCase {
    const char* name;
    int pointSize; // the desktop's font
};

void PrintTo(const FontCase& c, std::ostream* os)
{
    *os << c.name;
}

class WindowFit : public ::testing::TestWithParam<FontCase> {
protected:
    void SetUp() override
    {
        usualUnits = DialogUnits::forFont(dialogFont(9));
        QFont desktop = QApplication::font();
        desktop.setPointSize(GetParam().pointSize);
        QApplication::setFont(desktop);
        window = std::make_unique<MainWindow>();
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::qWait(50); // the fit after the first paint, with the frame
    }
    void TearDown() override
    {
        window.reset();
        QFont desktop = QApplication::font();
        desktop.setPointSize(9);
        QApplication::setFont(desktop);
    }

    // The page area as it shows on the screen, in global coordinates.
    QRect shownPageArea() const
    {
        const QRect area = window->pageRect() & window->rect();
        return QRect(window->mapToGlobal(area.topLeft()), area.size()) &
               window->screen()->availableGeometry();
    }

    DialogUnits usualUnits;
    std::unique_ptr<MainWindow> window;
};

} // namespace

TEST_P(WindowFit, GrowsWithTheFontAndStaysOnTheScreen)
{
    const double scale = GetParam().pointSize / 9.0;
    // The fonts in proportion, and the window's units with them (within the pixel each is rounded
    // to; they grow further where a page would not fit under the tabs).
    EXPECT_DOUBLE_EQ(window->font().pointSizeF(), 9 * scale);
    EXPECT_DOUBLE_EQ(window->tabBar()->font().pointSizeF(), 9 * scale);
    EXPECT_DOUBLE_EQ(window->pageOfTab(1)->font().pointSizeF(), 8 * scale);
    EXPECT_GE(window->units().baseX(), usualUnits.baseX() * scale - 1);
    EXPECT_GE(window->units().baseY(), usualUnits.baseY() * scale - 1);

    const QRect available = window->screen()->availableGeometry();
    const QRect outer = window->frameGeometry();
    EXPECT_TRUE(available.contains(outer))
        << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height() << " on "
        << available.width() << "x" << available.height();
    const QSize full = window->units().size(401, 337);
    const QMargins frame = window->windowHandle()->frameMargins();
    if (available.size().shrunkBy(frame).expandedTo(full) == available.size().shrunkBy(frame)) {
        EXPECT_EQ(window->size(), full); // the template's size, the pages whole
        for (int tab = 0; tab < window->tabBar()->count(); ++tab) {
            window->tabBar()->setCurrentIndex(tab);
            EXPECT_EQ(window->pageOfTab(tab)->size(), window->pageRect().size()) << "tab " << tab;
        }
    }
    std::printf("window at %d pt, scale %.2g: %dx%d (template %dx%d), frame %dx%d on %dx%d available\n",
                GetParam().pointSize, window->devicePixelRatioF(), window->width(), window->height(),
                full.width(), full.height(), outer.width(), outer.height(), available.width(),
                available.height());
}

// From the strip, Tab goes through every control of the page and back to the strip; each control
// shows whole, inside the page area, the window and the screen, when it has the focus.
TEST_P(WindowFit, EveryControlIsReachedByTabAndShownWhole)
{
    const QRect pageArea = shownPageArea();
    for (int tab = 0; tab < window->tabBar()->count(); ++tab) {
        window->tabBar()->setCurrentIndex(tab);
        window->tabBar()->setFocus(Qt::TabFocusReason);
        int reached = 0;
        const int controls =
            int(window->pageOfTab(tab)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size());
        for (int press = 0; press <= controls; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            if (focused == window->tabBar())
                break;
            ASSERT_TRUE(window->pageOfTab(tab)->isAncestorOf(focused)) << "tab " << tab;
            // Whole, or as much of it as the page area holds.
            const QRect control(focused->mapToGlobal(QPoint(0, 0)), focused->size());
            EXPECT_EQ((control & pageArea).size(), control.size().boundedTo(pageArea.size()))
                << "tab " << tab << ", " << focused->objectName().toStdString() << " at " << control.x()
                << "," << control.y() << " " << control.width() << "x" << control.height();
            // With its focus band: the focus frame on it, shown (a web home page marks its own).
            const QFocusFrame* band = nullptr;
            for (const QFocusFrame* frame : window->findChildren<QFocusFrame*>())
                band = frame->widget() == focused ? frame : band;
            const bool framed = qobject_cast<QLineEdit*>(focused) ||
                                qobject_cast<QAbstractButton*>(focused) ||
                                qobject_cast<QTextEdit*>(focused) || qobject_cast<QPlainTextEdit*>(focused);
            EXPECT_TRUE(!framed || (band && band->isVisible()))
                << "tab " << tab << ", " << focused->objectName().toStdString();
            ++reached;
        }
        EXPECT_EQ(QApplication::focusWidget(), window->tabBar()) << "tab " << tab;
        const int expected[] = {1, 78, 78, 14, 0}; // the guide; three boxes, three buttons, 72 cells; ...
        EXPECT_EQ(reached, expected[tab]) << "tab " << tab;
    }
}

// The page keys go round every page from inside one, as a user switches with the caret in a field:
// the page that comes (the about page has no control) takes the focus without harm.
TEST_P(WindowFit, PageKeysGoRoundFromInsideAPage)
{
    window->tabBar()->setCurrentIndex(1);
    window->pageOfTab(1)->findChild<QWidget*>(QStringLiteral("cellIB"))->setFocus(Qt::TabFocusReason);
    for (int press = 1; press <= 2 * window->tabBar()->count(); ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(window->tabBar()->currentIndex(), (1 + press) % window->tabBar()->count());
    }
}

// Where the guide is taller than the page area, its caret stays in view as it moves, to the end.
TEST_P(WindowFit, TheGuidesCaretStaysInView)
{
    auto* guide = window->pageOfTab(0)->findChild<QTextEdit*>(QStringLiteral("homeView"));
    if (!guide)
        GTEST_SKIP() << "a build with a web home page";
    guide->setFocus(Qt::TabFocusReason);
    const QRect pageArea = shownPageArea();
    for (int key : {Qt::Key_End, Qt::Key_Home}) {
        QTest::keyClick(guide, Qt::Key(key), Qt::ControlModifier);
        const QRect caret = guide->cursorRect();
        const QRect shown(guide->viewport()->mapToGlobal(caret.topLeft()), caret.size());
        EXPECT_TRUE(pageArea.contains(shown))
            << key << ": " << shown.y() << " in " << pageArea.top() << "-" << pageArea.bottom();
    }
}

// The pages go into scroll areas and back whole, as the window's room changes: the same pages in
// the same tabs, at their own size while they scroll, the tab shown and the focus kept.
TEST_P(WindowFit, PagesGoIntoScrollAreasAndBack)
{
    auto* tabs = window->findChild<PageTabs*>();
    ASSERT_NE(tabs, nullptr);
    std::vector<QWidget*> pages;
    for (int tab = 0; tab < tabs->count(); ++tab)
        pages.push_back(window->pageOfTab(tab));
    window->tabBar()->setCurrentIndex(1);
    QWidget* cell = pages[1]->findChild<QWidget*>(QStringLiteral("cellAA"));
    cell->setFocus(Qt::TabFocusReason);
    for (const QSize& pageSize :
         {QSize(), QSize(2000, 1500), QSize(), QSize(2100, 1600), QSize(2100, 1600)}) {
        SCOPED_TRACE(pageSize.width());
        tabs->setScrollingPageSize(pageSize);
        for (int tab = 0; tab < tabs->count(); ++tab) {
            EXPECT_EQ(window->pageOfTab(tab), pages[tab]);
            EXPECT_EQ(qobject_cast<QScrollArea*>(tabs->widget(tab)) != nullptr, !pageSize.isEmpty());
            if (!pageSize.isEmpty()) {
                EXPECT_EQ(pages[tab]->size(), pageSize);
            }
        }
        EXPECT_EQ(tabs->currentIndex(), 1);
        EXPECT_TRUE(pages[1]->isVisible());
        EXPECT_TRUE(cell->hasFocus());
    }
}

INSTANTIATE_TEST_SUITE_P(DesktopFonts, WindowFit,
                         ::testing::Values(FontCase{"usual", 9}, FontCase{"large", 20}),
                         [](const auto& info) { return std::string(info.param.name); });

int main(int argc, char** argv)
{
    Application app(argc, argv);
    app.waitForFontDatabase(); // as run() does before its window shows
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
