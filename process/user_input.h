// Tells the process hardening when the program has taken its first user input.
#pragma once

class QCoreApplication;

namespace keypane {

// Watches app's events until the first key, click, drop or input-method text reaches any object,
// then calls noteUserInput and stops watching. Install it before the first window shows.
void watchForUserInput(QCoreApplication* app);

} // namespace keypane
