// Announcements: Qt 6.4 has none, and its bridge reports a changed description with the object's
// path, not the text. A notification of the window, without size, shown and hidden again, is said
// by readers as it appears, while the focus and their own place stay where they are.
#include "accessibility/accessibility.h"
#include "accessibility/factory.h"

#include <QString>
#include <QWidget>

namespace keypane {

void announce(QWidget* widget, const QString& message)
{
    installLayerAccessibility();
    QWidget* window = widget->window();
    auto* announcer = window->findChild<QWidget*>(QLatin1String(kAnnouncerName), Qt::FindDirectChildrenOnly);
    if (!announcer) {
        announcer = new QWidget(window);
        announcer->setObjectName(QLatin1String(kAnnouncerName));
        announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
        announcer->setFocusPolicy(Qt::NoFocus);
        announcer->setGeometry(0, 0, 0, 0);
        forgetInterface(announcer); // made as a plain widget, if asked about while being made
    }
    // Readers ask for the name when they hear of the showing, after it is hidden again.
    announcer->setAccessibleName(message);
    announcer->show();
    announcer->hide();
}

} // namespace keypane
