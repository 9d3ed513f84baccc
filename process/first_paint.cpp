/*
 * Installs an event filter as a child of the widget; its first Paint event posts the call.
 */
#include "process/first_paint.h"

#include <QEvent>
#include <QObject>

namespace keypane {

namespace {

// Watches its parent for the first paint, queues the call, and goes.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QObject* painted, std::function<void()> call) : QObject(painted), m_call(std::move(call))
    {
        painted->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched == parent()) {
            // Before m_call is moved out: deleteLater acts only later, and a second paint
            // meanwhile would post an empty function.
            watched->removeEventFilter(this);
            // Posted to the widget, so Qt drops the call if the widget goes first.
            QMetaObject::invokeMethod(watched, std::move(m_call), Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_call;
};

} // namespace

void callAfterFirstPaint(QObject* painted, std::function<void()> call)
{
    new FirstPaintWatch(painted, std::move(call));
}

} // namespace keypane
