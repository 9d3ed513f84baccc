// A window built from a dialog template: its controls in template order, found by id, and a hook
// that sees every key first. Pages look their controls up once and connect to their signals.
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

    // Sets a static's text; a line wider than its box widens the static as the template's own
    // texts are widened, so that nothing of it is cut.
    void setStaticText(QLabel* label, const QString& text);
protected:
    // Sees every key press meant for one of the controls before the control does. Returning true
    // consumes it. The default consumes nothing.
    virtual bool filterKey(QWidget* target, QKeyEvent* event);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* createControl(const ControlTemplate& control, const ControlFactory& factory);
    void widenCrampedStatics();

    const DialogTemplate& m_template;
    DialogUnits m_units;
    QList<QWidget*> m_controls;
    std::map<int, QWidget*> m_byId;
};

} // namespace keypane
