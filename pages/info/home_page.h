#pragma once

#include "app/dialog_page.h"

namespace keypane {

class HomeBrowser;

// The home page (tab "首页"): the home address in its view, opened once, when the page is made.
// Showing the page again never reloads it: whatever the user did in the view stays. The view is
// one widget at its place that takes the focus in its turn.
class HomePage : public DialogPage {
    Q_OBJECT
public:
    explicit HomePage(QWidget* parent = nullptr);

    // The address the page opens at start, fixed when the program is built.
    static QString homeAddress();

    HomeBrowser* browser() const { return m_browser; }

private:
    HomeBrowser* m_browser;
};

} // namespace keypane
