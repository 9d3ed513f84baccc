// The main window as the program shows it, on whatever platform and scale the run gives
// (QT_QPA_PLATFORM, QT_SCALE_FACTOR): ctest runs it offscreen at 100 % to 200 % and on a Wayland
// desktop. Built on the program's own application object, so the style and the start-up settings
// are those of the program.
#include "app/application.h"
#include "app/main_window.h"
#include "dialogs/dialog_units.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <cmath>

using namespace keypane;

namespace {

class ShownWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The window as the screen gets it, in device pixels, with one page shown.
    QImage shot(int tab)
    {
        window.tabBar()->setCurrentIndex(tab);
        QTest::qWait(50);
        return window.grab().toImage();
    }

    MainWindow window;
};

// Whether the outermost device pixels of an edge, at a point along it, are drawn in a frame's
// grey or darker (the field inside is white, the page around it nearly so: grey levels above
// 245). A button draws its frame a little inside its edge, so the band is a logical pixel and one
// device pixel deep.
bool edgeDrawn(const QImage& image, QPoint outer, QPoint inward)
{
    const int band = int(std::ceil(image.devicePixelRatio())) + 1;
    for (int i = 0; i < band; ++i) {
        const QPoint p = outer + i * inward;
        if (image.rect().contains(p) && qGray(image.pixel(p)) < 230)
            return true;
    }
    return false;
}

// The sides of a control's frame that are missing in the shot, checked at a quarter, half and
// three quarters of each side.
QString missingSides(const QImage& image, const QRect& logical)
{
    const qreal s = image.devicePixelRatio();
    // The device pixels that hold the control's edges, wholly or in part.
    const int left = int(std::floor(logical.left() * s));
    const int top = int(std::floor(logical.top() * s));
    const int right = int(std::ceil((logical.right() + 1) * s)) - 1;
    const int bottom = int(std::ceil((logical.bottom() + 1) * s)) - 1;
    QStringList missing;
    for (double at : {0.25, 0.5, 0.75}) {
        const int x = left + int((right - left) * at);
        const int y = top + int((bottom - top) * at);
        if (!edgeDrawn(image, {left, y}, {1, 0}))
            missing << QStringLiteral("left");
        if (!edgeDrawn(image, {right, y}, {-1, 0}))
            missing << QStringLiteral("right");
        if (!edgeDrawn(image, {x, top}, {0, 1}))
            missing << QStringLiteral("top");
        if (!edgeDrawn(image, {x, bottom}, {0, -1}))
            missing << QStringLiteral("bottom");
    }
    missing.removeDuplicates();
    return missing.join(u' ');
}

} // namespace

// The edits (one line or many) and the buttons draw their whole frame on every page, wherever a
// scale puts their edges between device pixels.
TEST_F(ShownWindow, EveryFrameIsWholeOnEveryPage)
{
    int checked = 0;
    for (int tab = 0; tab < window.tabBar()->count(); ++tab) {
        const QImage image = shot(tab);
        ASSERT_EQ(image.width(), qRound(window.width() * image.devicePixelRatio()));
        for (QWidget* control : window.pageOfTab(tab)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!qobject_cast<QAbstractScrollArea*>(control) && !qobject_cast<QLineEdit*>(control) &&
                !qobject_cast<QPushButton*>(control))
                continue;
            if (control->property("keypaneFrameOnlyWithFocus").toBool())
                continue; // the guide fills its place, framed only when focused
            const QRect rect(control->mapTo(&window, QPoint(0, 0)), control->size());
            EXPECT_EQ(missingSides(image, rect).toStdString(), "")
                << "tab " << tab << ", " << control->objectName().toStdString() << " at " << rect.x() << ","
                << rect.y() << " " << rect.width() << "x" << rect.height() << ", scale "
                << image.devicePixelRatio();
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

// Whether a focus frame (the highlight's blue) is drawn along each side of a control, within its
// frame's band, at the middle of the side.
QString sidesWithoutFocusFrame(const QImage& image, const QRect& logical)
{
    const qreal s = image.devicePixelRatio();
    const QRect device(QPoint(int(std::ceil(logical.left() * s)), int(std::ceil(logical.top() * s))),
                       QPoint(int(std::floor((logical.right() + 1) * s)) - 1,
                              int(std::floor((logical.bottom() + 1) * s)) - 1));
    const int band = int(std::ceil(3 * s));
    const auto blueWithin = [&](QPoint outer, QPoint inward) {
        for (int i = 0; i < band; ++i) {
            const QColor c = image.pixelColor(outer + i * inward);
            if (c.blue() - c.red() > 60)
                return true;
        }
        return false;
    };
    const QPoint centre = device.center();
    QStringList missing;
    if (!blueWithin({device.left(), centre.y()}, {1, 0}))
        missing << QStringLiteral("left");
    if (!blueWithin({device.right(), centre.y()}, {-1, 0}))
        missing << QStringLiteral("right");
    if (!blueWithin({centre.x(), device.top()}, {0, 1}))
        missing << QStringLiteral("top");
    if (!blueWithin({centre.x(), device.bottom()}, {0, -1}))
        missing << QStringLiteral("bottom");
    return missing.join(u' ');
}

// Every field and view that takes the focus shows it with a frame on all four sides, the
// multi-line boxes and the guide as the single-line cells do; without the focus there is none.
TEST_F(ShownWindow, EveryFocusedFieldShowsAFocusFrame)
{
    if (QGuiApplication::platformName() == u"wayland") {
        // Only the compositor activates a window on Wayland, when its seat's keyboard enters it:
        // the run gives weston a seat (with_weston.sh --seat), and the new window gets it.
        ASSERT_TRUE(QTest::qWaitFor([this] { return window.isActiveWindow(); }, 10000));
    } else {
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    int checked = 0;
    for (int tab = 0; tab < window.tabBar()->count(); ++tab) {
        window.tabBar()->setCurrentIndex(tab);
        for (QWidget* control : window.pageOfTab(tab)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!qobject_cast<QAbstractScrollArea*>(control) && !qobject_cast<QLineEdit*>(control))
                continue;
            const QRect rect(control->mapTo(&window, QPoint(0, 0)), control->size());
            control->setFocus(Qt::TabFocusReason);
            QTest::qWait(20);
            ASSERT_TRUE(control->hasFocus()) << control->objectName().toStdString();
            EXPECT_EQ(sidesWithoutFocusFrame(window.grab().toImage(), rect).toStdString(), "")
                << "tab " << tab << ", " << control->objectName().toStdString() << " focused";
            if (qobject_cast<QAbstractScrollArea*>(control)) {
                window.tabBar()->setFocus();
                QTest::qWait(20);
                EXPECT_EQ(sidesWithoutFocusFrame(window.grab().toImage(), rect).toStdString(),
                          "left right top bottom")
                    << "tab " << tab << ", " << control->objectName().toStdString() << " without the focus";
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 80);
}

// The window's client area is what the template gives in the fonts as they are drawn, with the
// decorations outside it; no page is left with a band its template does not fill.
TEST_F(ShownWindow, ClientAreaIsTheTemplateSizeInTheFontsAsDrawn)
{
    EXPECT_EQ(window.windowHandle()->size(), window.size());
    for (int pointSize : {8, 9}) {
        const QFont font = dialogFont(pointSize);
        const QFontMetrics measured(font);
        const QFontMetrics drawn(font, &window);
        EXPECT_EQ(measured.height(), drawn.height()) << pointSize << " pt";
        EXPECT_EQ(measured.averageCharWidth(), drawn.averageCharWidth()) << pointSize << " pt";
    }
    // The main window's template: 401 x 337 dialog units.
    EXPECT_EQ(window.size(), window.units().size(401, 337));
    for (int tab = 0; tab < window.tabBar()->count(); ++tab) {
        window.tabBar()->setCurrentIndex(tab);
        EXPECT_EQ(window.pageOfTab(tab)->size(), window.pageRect().size()) << "tab " << tab;
    }
}

int main(int argc, char** argv)
{
    Application app(argc, argv);
    app.waitForFontDatabase(); // as run() does before its window shows
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
