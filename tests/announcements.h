// What screen readers were told through the program's announcements (announce()): the message of
// a window's notification.
#pragma once

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QString>
#include <QTest>
#include <QWidget>

namespace keypane::test {

// Shows the window and makes it the active one, as readers hear a window's messages at once only
// while it is active; whether it became so.
inline bool showActive(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

inline QWidget* announcerOf(const QWidget* window)
{
    return window->findChild<QWidget*>(QStringLiteral("keypaneAnnouncer"), Qt::FindDirectChildrenOnly);
}

// The last message readers were told in the window, once what is queued has run; "" for none.
inline QString lastAnnouncement(const QWidget* window)
{
    QCoreApplication::processEvents();
    QWidget* announcer = announcerOf(window);
    QAccessibleInterface* notification =
        announcer ? QAccessible::queryAccessibleInterface(announcer) : nullptr;
    return notification ? notification->text(QAccessible::Name) : QString();
}

// Forgets what the window's readers were told, so that the next message is seen alone.
inline void forgetAnnouncements(const QWidget* window)
{
    QCoreApplication::processEvents();
    delete announcerOf(window);
}

} // namespace keypane::test
