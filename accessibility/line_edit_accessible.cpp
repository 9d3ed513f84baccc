// A single-line field (a rune or phrase field, a cell of the key grid) as readers see it.
#include "accessibility/field_accessibles.h"
#include "accessibility/text_accessible.h"

#include <QLineEdit>

namespace keypane {

namespace {

// Answers readers' questions about a QLineEdit and carries out their requests on it. The protected
// overrides supply the text, selection and read-only flag from which the base classes build their
// answers, while the caret and the geometry come straight from the edit. Offsets are indexes into
// the edit's text. In any echo mode but Normal, fieldText() is empty, so what is derived from it
// is empty too.
class LineEditAccessible : public EditableTextAccessible {
public:
    explicit LineEditAccessible(QLineEdit* edit) : EditableTextAccessible(edit, QAccessible::EditableText) {}

    using TextAccessible::text;

    // A password field tells readers nothing of its text.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value && edit()->echoMode() != QLineEdit::Normal)
            return {};
        return TextAccessible::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = TextAccessible::state();
        if (edit()->echoMode() != QLineEdit::Normal)
            s.passwordEdit = true;
        return s;
    }

    int cursorPosition() const override { return edit()->cursorPosition(); }
    QRect characterRect(int offset) const override
    {
        // The offset after the last character has no rectangle, and neither has any offset while
        // fieldText() is empty.
        const QString all = fieldText();
        if (offset < 0 || offset >= all.size())
            return {};
        // The caret's rectangle says where the text stands, however aligned or scrolled.
        const QFontMetrics metrics(edit()->font());
        const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // Going back from the caret by the width of the text before it finds where the text
        // begins, which may lie left of the edit when it is scrolled. With the caret at x 50 and
        // 30 of text before it, the origin is 20; a character with 12 of text before it then
        // starts at 32.
        const int origin = caret.x() - metrics.horizontalAdvance(all.left(cursorPosition()));
        const QRect local(origin + metrics.horizontalAdvance(all.left(offset)), caret.y(),
                          metrics.horizontalAdvance(all.mid(offset, 1)), caret.height());
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }

protected:
    QString fieldText() const override
    {
        return edit()->echoMode() == QLineEdit::Normal ? edit()->text() : QString();
    }
    bool readOnly() const override { return edit()->isReadOnly(); }
    std::pair<int, int> selectionRange() const override
    {
        // Without a selection QLineEdit reports a start of -1, so the caret stands in as an empty
        // range, which the base class counts as no selection.
        if (!edit()->hasSelectedText())
            return {cursorPosition(), cursorPosition()};
        return {edit()->selectionStart(), edit()->selectionEnd()};
    }
    void select(int anchor, int position) override
    {
        // The length is signed, so the caret ends at position in either direction: anchor 7 and
        // position 3 give a length of -4 and leave the caret at 3.
        if (anchor == position)
            edit()->setCursorPosition(position);
        else
            edit()->setSelection(anchor, position - anchor);
    }

private:
    // The constructor takes nothing but a QLineEdit, which makes this cast valid.
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
};

} // namespace

QAccessibleInterface* makeLineEditAccessible(QLineEdit* edit)
{
    return new LineEditAccessible(edit);
}

} // namespace keypane
