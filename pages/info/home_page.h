#pragma once

#include "dialogs/dialog_page.h"

namespace keypane {

// The home page (tab "首页"): the home address in its view, opened once, when the page is made.
// Showing the page again never reloads it: whatever the user did in the view stays. The view is
// one widget at its place that takes the focus in its turn.
class HomePage : public DialogPage {
    Q_OBJECT
public:
    explicit HomePage(QWidget* parent = nullptr);

    // The address the page opens at start, fixed when the program is built.
    static QString homeAddress();

    // The bundled guide's GuideView, or for a web address the WebHomeView.
    QWidget* view() const { return m_view; }

private:
    QWidget* m_view;
};

} // namespace keypane
