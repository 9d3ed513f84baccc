#include "pages/info/about_page.h"

#include "resources/control_ids.h"

#include <QLabel>
#include <QUrl>

namespace keypane {

AboutPage::AboutPage(QWidget* parent, const QString& homeAddress) : DialogPage(kAboutPageTemplate, parent)
{
    // Built with a web address for the home page, that address is the web site; the bundled
    // guide is no web site, and the template's line sends the reader to the home tab instead.
    const QUrl home(homeAddress);
    if (home.scheme() == QLatin1String("http") || home.scheme() == QLatin1String("https")) {
        if (auto* line = qobject_cast<QLabel*>(controls().value(kWebSiteLine)))
            setStaticText(line, QStringLiteral("网站：") + home.toString());
    }
}

} // namespace keypane
