// A page: a child window built from its template, created hidden, placed by the main window.
#pragma once

#include "app/dialog_window.h"

namespace keypane {

class DialogPage : public DialogWindow {
    Q_OBJECT
public:
    DialogPage(int templateId, QWidget* parent, const ControlFactory& factory = {});

    // Takes exactly this rectangle of the parent, whatever the template's own size.
    void placeOn(const QRect& rect) { setGeometry(rect); }

protected:
    // Enter and Escape end at the page: they never close or hide anything.
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab go round the page's own tab-stop controls in template order.
    bool focusNextPrevChild(bool next) override;
};

} // namespace keypane
