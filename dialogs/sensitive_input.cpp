#include "dialogs/sensitive_input.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocumentFragment>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace keypane {

namespace {

const char kSensitiveProperty[] = "keypaneSensitive";

// The text a field has selected, as its copy would hold it; empty for other widgets.
QString selectedText(const QWidget* field)
{
    if (auto* line = qobject_cast<const QLineEdit*>(field))
        return line->selectedText();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(field))
        return plain->textCursor().selection().toPlainText();
    return {};
}

// On X11 the edits publish every selection the user makes (a drag, a double-click, Ctrl+A) as the
// PRIMARY selection, which any client may read and clipboard managers may keep. Qt offers no way
// to stop that per field, so when the selection the program has just published is what a
// sensitive field has selected, it is withdrawn at once, inside the same event, before any other
// client can ask for it.
class SelectionGuard : public QObject {
public:
    static SelectionGuard* instance()
    {
        static QPointer<SelectionGuard> guard;
        if (!guard && QCoreApplication::instance())
            guard = new SelectionGuard(QCoreApplication::instance());
        return guard;
    }

    void watch(QWidget* field) { m_fields.append(field); }

private:
    explicit SelectionGuard(QObject* parent) : QObject(parent)
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection())
            connect(clipboard, &QClipboard::selectionChanged, this, &SelectionGuard::withdrawIfSensitive);
    }

    void withdrawIfSensitive()
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard->ownsSelection())
            return;
        const QMimeData* published = clipboard->mimeData(QClipboard::Selection);
        const QString text = published ? published->text() : QString();
        m_fields.removeAll(nullptr);
        const bool sensitive =
            std::any_of(m_fields.cbegin(), m_fields.cend(), [&](const QPointer<QWidget>& field) {
                const QString selected = selectedText(field);
                return !selected.isEmpty() && selected == text;
            });
        if (sensitive || isSensitive(QApplication::focusWidget()))
            clipboard->clear(QClipboard::Selection);
    }

    QList<QPointer<QWidget>> m_fields;
};

} // namespace

void markSensitive(QWidget* field, Sensitivity sensitivity)
{
    field->setProperty(kSensitiveProperty, true);
    if (sensitivity == Sensitivity::Key)
        field->setInputMethodHints(field->inputMethodHints() | Qt::ImhSensitiveData |
                                   Qt::ImhNoPredictiveText);
    if (SelectionGuard* guard = SelectionGuard::instance())
        guard->watch(field);
}

bool isSensitive(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget->property(kSensitiveProperty).toBool())
            return true;
    }
    return false;
}

} // namespace keypane
