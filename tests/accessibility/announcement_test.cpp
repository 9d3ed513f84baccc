// Announcements: a message that readers say at once, while the focus stays where it is.
#include "accessibility/accessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace keypane;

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
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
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
