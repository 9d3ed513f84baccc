#include "dialogs/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QMessageBox>
#include <QWidget>

namespace keypane {

namespace {

constexpr char kSeparatorProperty[] = "keypaneSeparator";
constexpr char kModalBoxProperty[] = "keypaneModalBox";

// A message box: an alert named by its caption that says its text, and modal, so that a reader
// knows nothing else can be reached until it is answered.
class ModalBoxAccessible : public QAccessibleWidget {
public:
    explicit ModalBoxAccessible(QMessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* box = static_cast<const QMessageBox*>(widget());
        switch (t) {
        case QAccessible::Name:
            return box->windowTitle();
        case QAccessible::Description:
            return box->text();
        default:
            return QAccessibleWidget::text(t);
        }
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.modal = true;
        return s;
    }
};

// A separator: no name, no text, and left out of what a reader walks through.
class SeparatorAccessible : public QAccessibleWidget {
public:
    explicit SeparatorAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Separator) {}

    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
};

// A plain widget, or a button box. One that hands its focus on (an edit's viewport, the holder of a
// view) has it only through the widget it hands it to, and does not claim it as well; asked at the
// time, as a holder may take its proxy after it was first asked about. A window of our own (the
// main window) is a frame named by its title, as readers expect.
class PlainAccessible : public QAccessibleWidget {
public:
    PlainAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (widget()->focusProxy())
            s.focused = false;
        return s;
    }
};

// Asked once per class of the object's hierarchy, most derived first; the first answer wins. The
// object is looked at only for the classes answered here: others (a web view's own items among
// them) are asked about while being made or unmade.
QAccessibleInterface* layerFactory(const QString& className, QObject* object)
{
    if (!object)
        return nullptr;
    if (className == QLatin1String("QLabel")) {
        if (object->property(kSeparatorProperty).toBool() &&
            object->metaObject() == &QLabel::staticMetaObject)
            return new SeparatorAccessible(static_cast<QWidget*>(object));
        return nullptr;
    }
    if (className == QLatin1String("QMessageBox")) {
        if (object->property(kModalBoxProperty).toBool())
            return new ModalBoxAccessible(static_cast<QMessageBox*>(object));
        return nullptr;
    }
    // A page of the main window's tab widget: named by its tab, so that a reader says which page
    // the focus has come into, whichever key brought it there.
    if (className == QLatin1String("keypane::DialogPage"))
        return new PlainAccessible(static_cast<QWidget*>(object), QAccessible::PropertyPage);
    // Reached for "QWidget" only when no class below it has an interface of its own.
    if (className == QLatin1String("QWidget")) {
        auto* widget = static_cast<QWidget*>(object);
        return new PlainAccessible(widget, widget->isWindow() ? QAccessible::Window : QAccessible::Client);
    }
    if (className == QLatin1String("QDialogButtonBox"))
        return new PlainAccessible(static_cast<QWidget*>(object), QAccessible::Grouping);
    return nullptr;
}

} // namespace

void installLayerAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(layerFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void markAsModalBox(QMessageBox* box)
{
    installLayerAccessibility();
    box->setProperty(kModalBoxProperty, true);
    // Qt may have made the box's interface while constructing it; the next question makes ours.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(box))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void markAsSeparator(QLabel* label)
{
    installLayerAccessibility();
    label->setProperty(kSeparatorProperty, true);
}

} // namespace keypane
