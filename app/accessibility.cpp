#include "app/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace keypane {

namespace {

constexpr char kSeparatorProperty[] = "keypaneSeparator";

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
    explicit FocusProxyAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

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
    // Reached for "QWidget" only when no class below it has an interface of its own.
    if (className == QLatin1String("QWidget") && widget->focusProxy())
        return new FocusProxyAccessible(widget);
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

void markAsSeparator(QWidget* widget)
{
    installLayerAccessibility();
    widget->setProperty(kSeparatorProperty, true);
}

} // namespace keypane
