#include "app/dialog_page.h"

#include <QKeyEvent>

namespace keypane {

DialogPage::DialogPage(int templateId, QWidget* parent, const ControlFactory& factory)
    : DialogWindow(keypane::dialogTemplate(templateId), parent, factory)
{
    setVisible(false);
}

void DialogPage::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        break;
    default:
        DialogWindow::keyPressEvent(event);
    }
}

bool DialogPage::focusNextPrevChild(bool next)
{
    if (!isVisible()) {
        // Asked while being hidden with the focus inside: the focus leaves the page for its parent
        // (the tab strip), never for another of the page's now hidden controls.
        if (QWidget* parent = parentWidget())
            parent->setFocus(Qt::OtherFocusReason);
        else if (QWidget* focused = focusWidget())
            focused->clearFocus();
        return true;
    }
    const QList<QWidget*>& all = controls();
    QWidget* focused = focusWidget(); // the page's focused descendant, active window or not
    qsizetype current = -1;
    for (qsizetype i = 0; i < all.size() && current < 0; ++i) {
        if (all[i] == focused || all[i]->isAncestorOf(focused))
            current = i;
    }
    if (current < 0)
        return DialogWindow::focusNextPrevChild(next);
    const qsizetype n = all.size();
    for (qsizetype step = 1; step <= n; ++step) {
        QWidget* candidate = all[((current + (next ? step : -step)) % n + n) % n];
        if ((candidate->focusPolicy() & Qt::TabFocus) && candidate->isEnabled() &&
            candidate->isVisibleTo(this)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

} // namespace keypane
