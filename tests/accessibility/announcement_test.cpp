// Announcements: a message that readers say at once, while the focus stays where it is.
#include "accessibility/accessibility.h"

#include "tests/announcements.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace keypane;
using namespace keypane::test;

namespace {

// Counts the times a widget is shown.
class ShowCounter : public QObject {
public:
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shown;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Each message shows the window's notification once, named by the message (readers speak a
// notification as it appears); it is hidden again at once, takes no room and no focus.
TEST(Announcement, ShowsANotificationOfTheWindowNamedByTheMessage)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    layout->addWidget(field);
    ASSERT_TRUE(showActive(&window));
    field->setFocus();

    ShowCounter counter;
    int round = 0;
    for (const QString& message : {QStringLiteral("加密，2级标题"), QStringLiteral("小工具，2级标题")}) {
        SCOPED_TRACE(message.toStdString());
        announce(field, message);
        auto* notification = window.findChild<QWidget*>(QStringLiteral("keypaneAnnouncer"));
        ASSERT_NE(notification, nullptr);
        if (round++ == 0) {
            notification->installEventFilter(&counter);
            announce(field, message); // shown now, with the filter in place
        }
        EXPECT_EQ(counter.shown, round);
        EXPECT_FALSE(notification->isVisible());
        EXPECT_TRUE(notification->size().isEmpty());
        EXPECT_EQ(window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(notification);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Notification);
        EXPECT_EQ(accessible->text(QAccessible::Name), message);
        EXPECT_TRUE(field->hasFocus());
    }
}

// A notification stays only a while after its message, so that readers do not come upon an old
// message in the window long after it was said.
TEST(Announcement, TheNotificationLeavesAWhileAfterItsMessage)
{
    QWidget window;
    ASSERT_TRUE(showActive(&window));
    setNotificationLifetime(std::chrono::milliseconds(200));
    announce(&window, QStringLiteral("象文已全部清空"));
    QTest::qWait(120);
    announce(&window, QStringLiteral("从AA起填入13格")); // a new message keeps it longer
    QTest::qWait(120);
    EXPECT_NE(window.findChild<QWidget*>(QStringLiteral("keypaneAnnouncer")), nullptr);
    QTest::qWait(250);
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("keypaneAnnouncer")), nullptr);
    setNotificationLifetime(std::chrono::seconds(15));
}

// Said while a message box covers the window, a message waits until the window is active again:
// readers say the window's return, which would cut a message said before it short.
TEST(Announcement, AWindowUnderAMessageBoxHearsItOnceBack)
{
    QWidget window;
    ASSERT_TRUE(showActive(&window));
    QMessageBox box(&window);
    box.setText(QStringLiteral("确认清空象文？"));
    QTimer::singleShot(0, &box, [&] {
        QApplication::setActiveWindow(&box);
        EXPECT_FALSE(window.isActiveWindow());
        announce(&window, QStringLiteral("象文已全部清空"));
        EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("keypaneAnnouncer")), nullptr);
        box.accept();
    });
    box.exec();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window.findChild<QWidget*>(QStringLiteral("keypaneAnnouncer")); }));
    QAccessibleInterface* told =
        QAccessible::queryAccessibleInterface(window.findChild<QWidget*>(QStringLiteral("keypaneAnnouncer")));
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->text(QAccessible::Name), QStringLiteral("象文已全部清空"));
}
