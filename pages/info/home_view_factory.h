// What the program asks of its web view module (keypane_web), loaded with QPluginLoader once the
// window has been painted. The program itself links no Qt WebEngine library.
#pragma once

#include <QtPlugin>

#include <functional>

class QUrl;
class QWidget;

namespace keypane {

// Runs its argument, which starts the browser engine, as the program's process hardening allows
// (see startBrowserEngine). The module is given the program's own, so that one record of the
// user's first input decides, not a copy of it in the module.
using EngineStarter = std::function<void(const std::function<void()>& start)>;

class HomeViewFactory {
public:
    virtual ~HomeViewFactory() = default;

    // A web view of home, a child of parent, that has been asked for home. The view keeps to home's
    // origin and hands links that leave it to the desktop's browser.
    virtual QWidget* createHomeView(const QUrl& home, QWidget* parent, const EngineStarter& startEngine) = 0;
};

} // namespace keypane

#define KEYPANE_HOME_VIEW_FACTORY_IID "io.github.tavikcode.keypane.HomeViewFactory/2"
Q_DECLARE_INTERFACE(keypane::HomeViewFactory, KEYPANE_HOME_VIEW_FACTORY_IID)
