// What the program asks of its web view module (keypane_web), loaded with QPluginLoader once the
// window has been painted. The program itself links no Qt WebEngine library.
#pragma once

#include <QtPlugin>

class QUrl;
class QWidget;

namespace keypane {

class HomeViewFactory {
public:
    virtual ~HomeViewFactory() = default;

    // A web view of home, a child of parent, that has been asked for home. The view keeps to home's
    // origin and hands links that leave it to the desktop's browser.
    virtual QWidget* createHomeView(const QUrl& home, QWidget* parent) = 0;
};

} // namespace keypane

#define KEYPANE_HOME_VIEW_FACTORY_IID "io.github.tavikcode.keypane.HomeViewFactory/1"
Q_DECLARE_INTERFACE(keypane::HomeViewFactory, KEYPANE_HOME_VIEW_FACTORY_IID)
