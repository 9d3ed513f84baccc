#pragma once

#include "dialogs/dialog_page.h"
#include "pages/info/home_page.h"

class QLabel;

namespace keypane {

// The about page (tab "关于"): fixed text about the program.
class AboutPage : public DialogPage {
    Q_OBJECT
public:
    // The web-site line names the home address when it is a web address.
    explicit AboutPage(QWidget* parent = nullptr, const QString& homeAddress = HomePage::homeAddress());

    // The line that names the web site.
    QLabel* webSiteLine() const { return m_webSiteLine; }

private:
    QLabel* m_webSiteLine;
};

} // namespace keypane
