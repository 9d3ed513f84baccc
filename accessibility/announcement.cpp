// Announcements: Qt 6.4 has none, and its bridge reports a changed description with the object's
// path, not the text. A notification of the window, without size, shown and hidden again, is said
// by readers as it appears, while the focus and their own place stay where they are.
#include "accessibility/accessibility.h"
#include "accessibility/factory.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace keypane {

namespace {

// Readers ask for the notification's name after it is hidden again, a busy machine's reader some
// seconds later; then it leaves the window, so that no old message stays for readers to come upon.
std::chrono::milliseconds notificationLifetime{15000};
// A window that is not the active one (a message box has just closed over it) is given this long
// to become active again: readers say its return, which would cut a message said before it short.
constexpr int kActivationWaitMs = 1500;
// After the window's return, readers say it and the focused control before they hear the message.
constexpr int kAfterActivationMs = 300;

QWidget* announcer(QWidget* window)
{
    auto* found = window->findChild<QWidget*>(QLatin1String(kAnnouncerName), Qt::FindDirectChildrenOnly);
    if (found)
        return found;
    auto* made = new QWidget(window);
    made->setObjectName(QLatin1String(kAnnouncerName));
    made->setAttribute(Qt::WA_TransparentForMouseEvents);
    made->setFocusPolicy(Qt::NoFocus);
    made->setGeometry(0, 0, 0, 0);
    forgetInterface(made); // made as a plain widget, if asked about while being made
    auto* lifetime = new QTimer(made);
    lifetime->setObjectName(QStringLiteral("lifetime"));
    lifetime->setSingleShot(true);
    QObject::connect(lifetime, &QTimer::timeout, made, &QObject::deleteLater);
    return made;
}

void showNotification(QWidget* window, const QString& message)
{
    QWidget* notification = announcer(window);
    // Readers ask for the name when they hear of the showing, after it is hidden again.
    notification->setAccessibleName(message);
    notification->show();
    notification->hide();
    notification->findChild<QTimer*>(QStringLiteral("lifetime"))->start(notificationLifetime);
}

// Shows the message once the window is active again, or once it has had its time to become so.
class AfterActivation : public QObject {
public:
    AfterActivation(QWidget* window, const QString& message) : QObject(window), m_message(message)
    {
        window->installEventFilter(this);
        QTimer::singleShot(kActivationWaitMs, this, [this] { tell(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && !m_activated) {
            m_activated = true;
            QTimer::singleShot(kAfterActivationMs, this, [this] { tell(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void tell()
    {
        if (std::exchange(m_told, true))
            return;
        showNotification(static_cast<QWidget*>(parent()), m_message);
        deleteLater();
    }

    QString m_message;
    bool m_activated = false;
    bool m_told = false;
};

} // namespace

void announce(QWidget* widget, const QString& message)
{
    installLayerAccessibility();
    QWidget* window = widget->window();
    // A window behind a modal box, or one just uncovered, hears the message once it is back.
    if (window->isVisible() && !window->isActiveWindow()) {
        new AfterActivation(window, message);
        return;
    }
    showNotification(window, message);
}

void setNotificationLifetime(std::chrono::milliseconds lifetime)
{
    notificationLifetime = lifetime;
}

} // namespace keypane
