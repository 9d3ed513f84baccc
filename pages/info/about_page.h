#pragma once

#include "app/dialog_page.h"
#include "pages/info/home_page.h"

namespace keypane {

// The about page (tab "关于"): fixed text about the program.
class AboutPage : public DialogPage {
    Q_OBJECT
public:
    // The static that names the web site, in template order.
    static constexpr int kWebSiteLine = 11;

    // The web-site line names the home address when it is a web address.
    explicit AboutPage(QWidget* parent = nullptr, const QString& homeAddress = HomePage::homeAddress());
};

} // namespace keypane
