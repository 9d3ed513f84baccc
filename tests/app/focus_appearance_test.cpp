// The focus indication as the screen shows it (WCAG 2.4.13): for each kind of control that takes
// the focus, the window is shot with the focus elsewhere and on the control, and across each side
// of the control the pixels that differ by at least 3:1 between the two shots are measured: the
// band they make must be at least 2 pixels thick on every side. In the light palette and a dark one;
// ctest runs it at 100 % to 200 %, and it prints each band it measured.
#include "app/application.h"
#include "app/main_window.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QProxyStyle>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>

using namespace keypane;

namespace {

// Relative luminance and contrast ratio as WCAG defines them, worked out here on their own so that
// the measure does not share the program's arithmetic.
double luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// qt6ct's "darker" scheme, role by role in QPalette's order: a dark palette as a desktop gives it.
QPalette darkPalette()
{
    const char* colours[] = {"#ffffff", "#424245", "#979797", "#5e5c5b", "#302f2e", "#4a4947", "#ffffff",
                             "#ffffff", "#ffffff", "#3d3d3d", "#222020", "#e7e4e0", "#12608a", "#f9f9f9",
                             "#0986d3", "#a70b06", "#5c5b5a", "#ffffff", "#3f3f36", "#ffffff", "#80ffffff"};
    QPalette palette;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        if (role != QPalette::NoRole)
            palette.setColor(QPalette::ColorRole(role), QColor(QString::fromLatin1(colours[role])));
    }
    return palette;
}

// The band across one side: the longest run of device pixels, on a line from just outside the side
// to the control's centre, that differ by at least 3:1 between the shots; its thickness in logical
// pixels and its lowest contrast.
struct Band {
    double thickness = 0;
    double contrast = 0;
};

Band bandAcross(const QImage& unfocused, const QImage& focused, QPoint from, QPoint to)
{
    const qreal scale = focused.devicePixelRatio();
    const QPoint step((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
    Band best;
    int run = 0;
    double lowest = 0;
    for (QPoint p = from; p != to; p += step) {
        const double c = focused.rect().contains(p) ? contrast(unfocused.pixel(p), focused.pixel(p)) : 1;
        if (c < 3) {
            run = 0;
            continue;
        }
        lowest = run == 0 ? c : std::min(lowest, c);
        ++run;
        if (run / scale > best.thickness)
            best = {run / scale, lowest};
    }
    return best;
}

// The thinnest of the four sides' bands of a control at rect (logical pixels in the window).
Band thinnestSide(const QImage& unfocused, const QImage& focused, const QRect& rect)
{
    const qreal s = focused.devicePixelRatio();
    const int outside = int(std::ceil(3 * s)); // a band may lie around the control
    const QRect d(
        QPoint(int(std::floor(rect.left() * s)), int(std::floor(rect.top() * s))),
        QPoint(int(std::ceil((rect.right() + 1) * s)) - 1, int(std::ceil((rect.bottom() + 1) * s)) - 1));
    const QPoint c = d.center();
    const Band sides[] = {
        bandAcross(unfocused, focused, {d.left() - outside, c.y()}, c),
        bandAcross(unfocused, focused, {d.right() + outside, c.y()}, c),
        bandAcross(unfocused, focused, {c.x(), d.top() - outside}, c),
        bandAcross(unfocused, focused, {c.x(), d.bottom() + outside}, c),
    };
    return *std::min_element(std::begin(sides), std::end(sides),
                             [](const Band& a, const Band& b) { return a.thickness < b.thickness; });
}

struct PaletteCase {
    const char* name;
    bool dark;
};

void PrintTo(const PaletteCase& c, std::ostream* os)
{
    *os << c.name;
}

class FocusAppearance : public ::testing::TestWithParam<PaletteCase> {
protected:
    void SetUp() override
    {
        // The Vista style draws its parts from the system's theme, whatever the palette: a dark
        // palette takes Fusion there, chosen at start (drawingStyleFor), which the Windows check runs
        // this case in (focus_appearance_dark_fusion).
        auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
        if (GetParam().dark && style && style->baseStyle()->name() == u"windowsvista")
            GTEST_SKIP() << "a dark palette is drawn with Fusion, not the Vista style";
        QApplication::setPalette(GetParam().dark ? darkPalette() : QApplication::style()->standardPalette());
        window = std::make_unique<MainWindow>();
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    QImage shotWithFocusOn(QWidget* widget)
    {
        widget->setFocus(Qt::TabFocusReason);
        QTest::qWait(30);
        EXPECT_TRUE(widget->hasFocus());
        return window->grab().toImage();
    }

    std::unique_ptr<MainWindow> window;
};

struct Control {
    const char* kind;
    int tab;
    const char* objectName; // none: the tab strip's current tab
};

constexpr Control kControls[] = {
    {"cell", 1, "cellAA"},         {"field", 3, "runeOffset"}, {"box", 1, "textBox"},
    {"button", 1, "actionButton"}, {"tab", 0, nullptr},        {"guide", 0, "homeView"},
};

} // namespace

TEST_P(FocusAppearance, EveryKindOfControlShowsABandOfTwoPixelsAtThreeToOne)
{
    for (const Control& control : kControls) {
        SCOPED_TRACE(control.kind);
        window->tabBar()->setCurrentIndex(control.tab);
        QWidget* page = window->pageOfTab(control.tab);
        QWidget* target = window->tabBar();
        QWidget* elsewhere = page->findChild<QWidget*>(QStringLiteral("homeView"));
        // The part of the tab that the strip shows: a tab may be taller than its row.
        const QRect shownTab = window->tabBar()->tabRect(control.tab) & window->tabBar()->rect();
        QRect rect(window->tabBar()->mapTo(window.get(), shownTab.topLeft()), shownTab.size());
        if (control.objectName) {
            target = page->findChild<QWidget*>(QString::fromLatin1(control.objectName));
            ASSERT_NE(target, nullptr);
            if (std::string_view(control.kind) == "guide" && !qobject_cast<QTextBrowser*>(target))
                continue; // a build with a web home page: the page marks its own focus
            elsewhere = window->tabBar();
            rect = QRect(target->mapTo(window.get(), QPoint(0, 0)), target->size());
        }
        const QImage unfocused = shotWithFocusOn(elsewhere);
        const QImage focused = shotWithFocusOn(target);
        const Band band = thinnestSide(unfocused, focused, rect);
        std::printf("focus band: %-6s %-5s palette, scale %.2g: %.2f px, contrast %.2f:1\n", control.kind,
                    GetParam().name, focused.devicePixelRatio(), band.thickness, band.contrast);
        EXPECT_GE(band.thickness, 2.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, FocusAppearance,
                         ::testing::Values(PaletteCase{"light", false}, PaletteCase{"dark", true}),
                         [](const auto& info) { return std::string(info.param.name); });

int main(int argc, char** argv)
{
    Application app(argc, argv);
    app.waitForFontDatabase();           // as run() does before its window shows
    QApplication::setCursorFlashTime(0); // a caret that does not blink between the two shots
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
