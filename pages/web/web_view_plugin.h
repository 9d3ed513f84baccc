// The web view module's entry: the program finds this class through QPluginLoader.
#pragma once

#include "pages/info/home_view_factory.h"

#include <QObject>

namespace keypane {

class WebViewPlugin : public QObject, public HomeViewFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KEYPANE_HOME_VIEW_FACTORY_IID)
    Q_INTERFACES(keypane::HomeViewFactory)
public:
    QWidget* createHomeView(const QUrl& home, QWidget* parent, const EngineStarter& startEngine) override;
};

} // namespace keypane
