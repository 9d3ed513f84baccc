/*
 * A filter on the application object sees events before their receivers do, so the input flag is
 * set before a widget handles the key or click.
 */
#include "process/user_input.h"

#include "process/hardening.h"

#include <QCoreApplication>
#include <QEvent>

namespace keypane {

namespace {

class FirstInputWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride: // a shortcut (a paste) may take the key before any KeyPress
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            noteUserInput();
            // Deferred because this filter is still running; input arriving before the deletion
            // just sets the flag again.
            deleteLater();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void watchForUserInput(QCoreApplication* app)
{
    // Owned by app, which frees it if no input ever comes.
    app->installEventFilter(new FirstInputWatch(app));
}

} // namespace keypane
