#include "app/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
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

// A plain widget that hands its focus on (an edit's viewport, a holder of a view) has it only
// through the widget it hands it to; it does not claim it as well.
class FocusProxyAccessible : public QAccessibleWidget {
public:
    explicit FocusProxyAccessible(QWidget* widget)
        : QAccessibleWidget(widget, widget->inherits("QDialogButtonBox") ? QAccessible::Grouping
                                                                         : QAccessible::Client)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focused = false;
        return s;
    }
};

// Asked once per class of the object's hierarchy, most derived first; the first answer wins.
QAccessibleInterface* layerFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (object->property(kSeparatorProperty).toBool() &&
        className == QLatin1String(object->metaObject()->className()))
        return new SeparatorAccessible(widget);
    if (object->property(kModalBoxProperty).toBool() && className == QLatin1String("QMessageBox"))
        return new ModalBoxAccessible(static_cast<QMessageBox*>(widget));
    // Reached for "QWidget" only when no class below it has an interface of its own.
    const bool plain = className == QLatin1String("QWidget");
    if ((plain || className == QLatin1String("QDialogButtonBox")) && widget->focusProxy())
        return new FocusProxyAccessible(widget);
    // A window of our own (the main window) is a frame named by its title, as readers expect.
    if (plain && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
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

namespace {

} // namespace

void markAsModalBox(QMessageBox* box)
{
    installLayerAccessibility();
    box->setProperty(kModalBoxProperty, true);
    // Qt may have made the box's interface while constructing it; the next question makes ours.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(box))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void markAsSeparator(QWidget* widget)
{
    installLayerAccessibility();
    widget->setProperty(kSeparatorProperty, true);
}

} // namespace keypane
