#include "accessibility/factory.h"
#include "accessibility/accessibility.h"
#include "accessibility/field_accessibles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace keypane {

namespace {

constexpr char kSeparatorProperty[] = "keypaneSeparator";
constexpr char kModalBoxProperty[] = "keypaneModalBox";
constexpr char kDocumentProperty[] = "keypaneDocument";

// A message box: an alert named by its caption, and modal, so that a reader knows nothing else can
// be reached until it is answered. Readers say its text from the box's label; its description is
// the box's accessible description only (the text again there would be said twice).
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
            return box->accessibleDescription();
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

// A widget that only adorns (a separator, the focus frame over a field): no name, no text, and left
// out of what a reader walks through.
class DecorationAccessible : public QAccessibleWidget {
public:
    DecorationAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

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
    // Our edit fields, whatever kind of cell or box they are; asked by the most derived class first.
    if (className == QLatin1String("keypane::LineEdit"))
        return makeLineEditAccessible(static_cast<QLineEdit*>(object));
    if (className == QLatin1String("keypane::PlainEdit"))
        return makePlainEditAccessible(static_cast<QPlainTextEdit*>(object));
    // Answered at the first class asked, before Qt's own factory answers for a text browser.
    if (object->property(kDocumentProperty).toBool()) {
        if (auto* view = qobject_cast<QTextEdit*>(object))
            return makeDocumentAccessible(view);
    }
    if (className == QLatin1String("QLabel")) {
        if (object->property(kSeparatorProperty).toBool() &&
            object->metaObject() == &QLabel::staticMetaObject)
            return new DecorationAccessible(static_cast<QWidget*>(object), QAccessible::Separator);
        return nullptr;
    }
    // What announce() shows, spoken as it appears.
    if (object->objectName() == QLatin1String(kAnnouncerName) && className == QLatin1String("QWidget"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    if (className == QLatin1String("QFocusFrame"))
        return new DecorationAccessible(static_cast<QWidget*>(object), QAccessible::Border);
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

// Qt may have made the object's interface already; the next question makes ours.
void forgetInterface(QObject* object)
{
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void markAsModalBox(QMessageBox* box)
{
    installLayerAccessibility();
    box->setProperty(kModalBoxProperty, true);
    forgetInterface(box);
}

void markAsDocument(QTextEdit* view)
{
    installLayerAccessibility();
    view->setProperty(kDocumentProperty, true);
    forgetInterface(view);
}

void markAsSeparator(QLabel* label)
{
    installLayerAccessibility();
    label->setProperty(kSeparatorProperty, true);
}

} // namespace keypane
