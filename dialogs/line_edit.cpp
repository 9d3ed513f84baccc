#include "dialogs/line_edit.h"

#include "accessibility/accessibility.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QValidator>
#include <algorithm>

namespace keypane {

// QLineEdit offers no hook for pastes, drops and input-method text, but runs every edit through
// its validator; this one cuts a user's insertion to the limit and lets program-set text pass.
class LineEditInputFilter : public QValidator {
public:
    explicit LineEditInputFilter(LineEdit* edit) : QValidator(edit), m_edit(edit) {}
    State validate(QString& input, int& position) const override
    {
        m_edit->fitUserEdit(input, position);
        return Acceptable;
    }

private:
    LineEdit* m_edit;
};

LineEdit::LineEdit(QWidget* parent) : QLineEdit(parent)
{
    installLayerAccessibility(); // readers ask our own interface about the text
    setValidator(new LineEditInputFilter(this));
    // The text a user edit starts from, for the input filter.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { m_lastText = text; });
    // Qt reports the caret of a new line edit as moved the first time it is placed, from nowhere to
    // 0; for an empty field that is when Tab first brings the focus to it, just before the focus
    // itself is reported. Orca takes that caret move in the focused field for the focus having
    // arrived already and then says nothing of the field but "tab". Placed now, before the field
    // is shown (readers pass over what a hidden field reports), the caret has nowhere to move on
    // the first Tab.
    setCursorPosition(0);
}

void LineEdit::setFieldText(const QString& text)
{
    const QString old = this->text();
    {
        // The caret goes to the front before anyone hears of the change, so that a filter run by
        // the change has the last word on it.
        const QSignalBlocker blocker(this);
        m_programSet = true;
        setText(text);
        setCursorPosition(0);
        m_programSet = false;
    }
    m_lastText = this->text();
    if (m_lastText != old)
        emit textChanged(m_lastText);
}

void LineEdit::setSelection(int start, int end)
{
    if (start == end)
        setCursorPosition(start);
    else
        QLineEdit::setSelection(start, end - start);
}

void LineEdit::keyPressEvent(QKeyEvent* event)
{
    if (copySecretly(event))
        return;
    if (isTypedText(event)) {
        const bool digits = acceptsTyped(event->text());
        if (!digits || event->text().size() > room(text().size(), selectedText().size())) {
            event->accept(); // refused, as a dialog edit refuses it
            tellRefused(digits ? Refusal::NoRoom : Refusal::NotDigits);
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void LineEdit::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
        reason != Qt::ShortcutFocusReason) {
        QLineEdit::focusInEvent(event);
        return;
    }
    // Qt selects the whole text here, before readers hear of the focus, and they speak that
    // selection as news of a field they have not announced yet, and the field again after it (or,
    // on a busy machine, the selection alone, without the field's name). Selected just after the
    // focus has been told, the selection is part of what they say of the field, once.
    QFocusEvent unselected(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&unselected);
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus() && !hasSelectedText())
                selectAll();
        },
        Qt::QueuedConnection);
}

void LineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty() && !acceptsTyped(event->commitString())) {
        QInputMethodEvent refused(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&refused);
        tellRefused(Refusal::NotDigits);
        return;
    }
    QLineEdit::inputMethodEvent(event); // the limit is applied by the input filter
}

void LineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    popUpContextMenu(createStandardContextMenu(), event->globalPos());
}

void LineEdit::fitUserEdit(QString& text, int& position)
{
    if (m_programSet)
        return;
    const QString& old = m_lastText;
    const int n = int(text.size());
    const int o = int(old.size());
    // The caret stands after the insertion; what follows it is the old text's tail.
    int suffix = n - std::clamp(position, 0, n);
    if (suffix > o || QStringView(text).right(suffix) != QStringView(old).right(suffix)) {
        suffix = 0;
        while (suffix < std::min(n, o) && text[n - 1 - suffix] == old[o - 1 - suffix])
            ++suffix;
    }
    int prefix = 0;
    const int maxPrefix = std::min(n, o) - suffix;
    while (prefix < maxPrefix && text[prefix] == old[prefix])
        ++prefix;
    const int removed = o - suffix - prefix;
    QString inserted = text.mid(prefix, n - suffix - prefix);
    const int originalLength = int(inserted.size());

    // A single-line edit takes the first line of a pasted text.
    const auto lineBreak =
        std::find_if(inserted.begin(), inserted.end(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    inserted.truncate(int(lineBreak - inserted.begin()));
    if (inserted.size() > room(o, removed)) {
        inserted.truncate(room(o, removed));
        tellRefused(Refusal::NoRoom);
    }

    if (inserted.size() != originalLength) {
        text = text.left(prefix) + inserted + text.right(suffix);
        position = prefix + int(inserted.size());
    }
}

CellEdit::CellEdit(QWidget* parent) : LineEdit(parent) {}

void CellEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_V && (event->modifiers() & Qt::ControlModifier)) {
        event->accept();
        emit gridPasteRequested();
        return;
    }
    LineEdit::keyPressEvent(event);
}

} // namespace keypane
