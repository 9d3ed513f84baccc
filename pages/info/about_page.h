#pragma once

#include "app/dialog_page.h"
#include "pages/info/home_page.h"

// The about page (tab "关于"): fixed text about the program.
class CDialog5 : public keypane::DialogPage {
    Q_OBJECT
public:
    // The static that names the web site, in template order.
    static constexpr int kWebSiteLine = 11;

    // The web-site line names the home address when it is a web address.
    explicit CDialog5(QWidget* parent = nullptr, const QString& homeAddress = CDialog3::homeAddress());
};
