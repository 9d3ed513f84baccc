// A window built from a dialog template: its controls in template order, found by id, with a
// message table that binds handlers to (control, event) and a hook that sees every key first.
#pragma once

#include "app/dialog_units.h"
#include "app/edit_controls.h"
#include "resources/dialog_templates.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <map>

class QKeyEvent;
class QLabel;

namespace keypane {

// Makes a control the layer does not make itself (the home page's browser). Returning nullptr
// leaves the layer's own stand-in.
using ControlFactory = std::function<QWidget*(const ControlTemplate&, QWidget* parent)>;

enum class Notification { Clicked, Changed };

class DialogWindow : public QWidget {
    Q_OBJECT
public:
    // Dialog units come from the template's font unless given.
    DialogWindow(const DialogTemplate& dialog, QWidget* parent, const ControlFactory& factory = {});
    DialogWindow(const DialogTemplate& dialog, QWidget* parent, const DialogUnits& units,
                 const ControlFactory& factory = {});

    const DialogTemplate& dialogTemplate() const { return m_template; }
    const DialogUnits& units() const { return m_units; }

    // The control with this id (GetDlgItem); nullptr when the template has none.
    QWidget* item(int id) const;
    template <class T> T* itemAs(int id) const { return qobject_cast<T*>(item(id)); }
    // The edit with this id, of either kind; nullptr when it is no edit.
    EditControl* edit(int id) const;
    // Every control, ids or not, in template order.
    const QList<QWidget*>& controls() const { return m_controls; }

    // Whole text of an edit, button or static.
    QString itemText(int id) const;
    // Replaces it; an edit notifies as EditControl::setWindowText says.
    void setItemText(int id, const QString& text);
    // Sets a static's text; a line wider than its box widens the static as the template's own
    // texts are widened, so that nothing of it is cut.
    void setStaticText(QLabel* label, const QString& text);
    // EM_SETSEL with equal ends.
    void setItemCaret(int id, int position);
    // EM_LIMITTEXT: caps what the user types or pastes into the edit.
    void limitItemText(int id, int maxChars);

    // The message table: one handler per (control, event); a later binding replaces an earlier one.
    void onClicked(int id, std::function<void()> handler);
    void onChanged(int id, std::function<void()> handler);

protected:
    // Sees every key press meant for one of the controls before the control does. Returning true
    // consumes it. The default consumes nothing.
    virtual bool preTranslateKey(QWidget* target, QKeyEvent* event);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* createControl(const ControlTemplate& control, const ControlFactory& factory);
    void widenCrampedStatics();
    void bind(int id, Notification what, std::function<void()> handler);
    void dispatch(int id, Notification what);

    const DialogTemplate& m_template;
    DialogUnits m_units;
    QList<QWidget*> m_controls;
    std::map<int, QWidget*> m_byId;
    std::map<std::pair<int, Notification>, std::function<void()>> m_handlers;
};

} // namespace keypane
