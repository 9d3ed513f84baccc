// The session bus the program's libraries connect to, and the one they must not start.
#pragma once

namespace keypane {

// With no session bus to be found (DBUS_SESSION_BUS_ADDRESS unset and no bus at
// $XDG_RUNTIME_DIR/bus) and an X display set, D-Bus starts one for the display: dbus-launch writes
// ~/.dbus/session-bus/... and leaves a bus daemon running after the program has quit. Qt's
// accessibility bridge asks for the session bus as soon as the first widget is made. Called before
// the application object exists, this makes the program run without a session bus instead, and so
// without AT-SPI accessibility. A bus that is there is used as before.
void leaveNoSessionBusStarted();

} // namespace keypane
