// What the layer's parts share with its factory (accessibility.h is the layer's header for others).
#pragma once

class QObject;

namespace keypane {

// The object name of a window's announcer (see announce()), which readers get as a notification.
inline constexpr char kAnnouncerName[] = "keypaneAnnouncer";

// Forgets the interface Qt may have made for the object already; the next question makes ours.
void forgetInterface(QObject* object);

} // namespace keypane
