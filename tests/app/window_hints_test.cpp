// What the window manager is told of the fixed-size windows (the main window, a message box): a
// size it may not change (the minimum and the maximum are the size) and no maximise button or
// function (Motif hints). Window managers that honour either draw no working maximise button.
// Runs on X (Xvfb), where the hints are window properties.
#include "app/main_window.h"
#include "dialogs/message_box.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace keypane;

namespace {

xcb_connection_t* connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(const char* name)
{
    const auto cookie = xcb_intern_atom(connection(), 0, uint16_t(strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection(), cookie, nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

// A window property of 32-bit items; empty when the window has none.
std::vector<uint32_t> property(const QWidget& window, const char* name)
{
    const auto cookie = xcb_get_property(connection(), 0, xcb_window_t(window.winId()), atom(name),
                                         XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection(), cookie, nullptr);
    std::vector<uint32_t> items;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        items.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return items;
}

// WM_NORMAL_HINTS (ICCCM): flags, x, y, width, height, minimum width and height, maximum width and
// height, ...; the flags say which are given.
constexpr uint32_t kMinimumGiven = 1u << 4;
constexpr uint32_t kMaximumGiven = 1u << 5;
// _MOTIF_WM_HINTS: flags, functions, decorations, ...
constexpr uint32_t kFunctionsGiven = 1u << 0;
constexpr uint32_t kDecorationsGiven = 1u << 1;
constexpr uint32_t kFunctionAll = 1u << 0;
constexpr uint32_t kFunctionMaximise = 1u << 4;
constexpr uint32_t kDecorationAll = 1u << 0;
constexpr uint32_t kDecorationMaximise = 1u << 6;

// The window's hints say it may be neither resized nor maximised; a failure says which hint.
void expectFixedWithoutMaximise(const QWidget& window)
{
    const QSize size = window.size() * window.devicePixelRatio();
    const std::vector<uint32_t> normal = property(window, "WM_NORMAL_HINTS");
    ASSERT_GE(normal.size(), 9u) << "WM_NORMAL_HINTS";
    EXPECT_TRUE((normal[0] & kMinimumGiven) && (normal[0] & kMaximumGiven))
        << "minimum and maximum size given";
    EXPECT_EQ(QSize(int(normal[5]), int(normal[6])), size) << "minimum size";
    EXPECT_EQ(QSize(int(normal[7]), int(normal[8])), size) << "maximum size";

    const std::vector<uint32_t> motif = property(window, "_MOTIF_WM_HINTS");
    ASSERT_GE(motif.size(), 3u) << "_MOTIF_WM_HINTS";
    EXPECT_TRUE((motif[0] & kFunctionsGiven) && (motif[0] & kDecorationsGiven))
        << "functions and decorations given";
    EXPECT_EQ(motif[1] & (kFunctionAll | kFunctionMaximise), 0u) << "functions " << motif[1];
    EXPECT_EQ(motif[2] & (kDecorationAll | kDecorationMaximise), 0u) << "decorations " << motif[2];
}

} // namespace

TEST(WindowHints, TheMainWindowMayNeitherBeResizedNorMaximised)
{
    ASSERT_NE(connection(), nullptr) << "runs on X";
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    expectFixedWithoutMaximise(window);
}

TEST(WindowHints, AMessageBoxMayNeitherBeResizedNorMaximised)
{
    ASSERT_NE(connection(), nullptr) << "runs on X";
    QWidget owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    bool seen = false;
    QTimer::singleShot(0, &owner, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
        expectFixedWithoutMaximise(*box);
        seen = true;
        box->reject();
    });
    messageBox(&owner, QStringLiteral("确认清空象文？"), QString(), MessageButtons::OkCancel);
    EXPECT_TRUE(seen);
}
