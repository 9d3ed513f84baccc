/*
 * Answers readers' text questions and carries out their edits, on top of a few virtual functions
 * that each kind of field supplies, such as its text, caret and selection. Questions about a
 * character, word or line go through answer() to textItem(); caret and selection requests end in
 * select(). An edit ends in replaceText(), which first places the caret or selection and then
 * sends the widget an input method event, so the widget changes its own text.
 */
#include "accessibility/text_accessible.h"

#include "accessibility/accessibility.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QWidget>

#include <algorithm>

namespace keypane {

void* TextAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The caller gets a bare void pointer and treats it as the interface asked for, so the cast
    // has to come first to give the address of that base.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString TextAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return fieldText();
    return QAccessibleWidget::text(t);
}

void TextAccessible::setText(QAccessible::Text t, const QString& text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    // A new value that gets this far is refused, and the user hears why. The parameter hides the
    // member function of the same name, hence this->.
    announce(widget(), QStringLiteral("%1是只读的，不能修改").arg(this->text(QAccessible::Name)));
}

QAccessible::State TextAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.selectableText = true;
    if (readOnly())
        s.readOnly = true;
    else
        s.editable = true;
    return s;
}

QString TextAccessible::text(int startOffset, int endOffset) const
{
    const QString all = fieldText();
    const int length = int(all.size());
    // -1 means up to the end: in a text of 5, the range 3 to -1 gives the last two characters. A
    // reversed range gives an empty string.
    if (endOffset == -1)
        endOffset = length;
    startOffset = std::clamp(startOffset, 0, length);
    endOffset = std::clamp(endOffset, 0, length);
    return endOffset > startOffset ? all.mid(startOffset, endOffset - startOffset) : QString();
}

QString TextAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                                     int* end) const
{
    // The three offset questions differ only in this step; answer() also fills in start and end.
    return answer(offset, type, TextStep::At, start, end);
}

QString TextAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                                         int* end) const
{
    return answer(offset, type, TextStep::Before, start, end);
}

QString TextAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                                        int* end) const
{
    return answer(offset, type, TextStep::After, start, end);
}

// The fields carry no formatting of their own: one run, the whole text, so that a reader that reads
// a value run by run reads all of it.
QString TextAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    const int length = characterCount();
    // An offset equal to the length is accepted, so the caret after the last character, or in an
    // empty field, still gets a run.
    if (offset < 0 || offset > length) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = length;
    return {};
}

int TextAccessible::selectionCount() const
{
    const auto [start, end] = selectionRange();
    return start != end ? 1 : 0;
}

void TextAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    const auto [start, end] = selectionRange();
    // An index other than 0, or an empty selection, is answered with an empty range at the caret.
    if (selectionIndex != 0 || start == end) {
        *startOffset = *endOffset = cursorPosition();
        return;
    }
    *startOffset = start;
    *endOffset = end;
}

void TextAccessible::removeSelection(int selectionIndex)
{
    // Selecting from the caret to the caret drops the selection and leaves the caret where it was.
    if (selectionIndex == 0)
        select(cursorPosition(), cursorPosition());
}

void TextAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // The ends are clamped but not sorted: the first is the anchor and the second is where the
    // caret goes, so a backward selection stays backward.
    if (selectionIndex == 0)
        select(clamped(startOffset), clamped(endOffset));
}

void TextAccessible::setCursorPosition(int position)
{
    select(clamped(position), clamped(position));
}

void TextAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // As Qt's own edits do: the caret passes over the text, which scrolls it into view.
    setCursorPosition(endIndex);
    // The start comes last, so the caret is left there. Any selection is lost on the way.
    setCursorPosition(startIndex);
}

int TextAccessible::clamped(int offset) const
{
    // The length itself is allowed, as the caret may stand after the last character.
    return std::clamp(offset, 0, characterCount());
}

QString TextAccessible::answer(int offset, QAccessible::TextBoundaryType type, TextStep step, int* start,
                               int* end) const
{
    // -2 asks about the place of the caret.
    if (offset == -2)
        offset = cursorPosition();
    // Line starts are gathered for line questions only, as finding them can mean walking the whole
    // document.
    const TextPiece piece = textItem(fieldText(), offset, type, step,
                                     type == QAccessible::LineBoundary ? lineStarts() : QList<int>{});
    *start = piece.start;
    *end = piece.end;
    return piece.text;
}

void* EditableTextAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Decided each time it is asked, since a field can become read-only later. A reader that still
    // holds the interface from before is stopped by the check in replaceText().
    if (type == QAccessible::EditableTextInterface)
        return readOnly() ? nullptr : static_cast<QAccessibleEditableTextInterface*>(this);
    return TextAccessible::interface_cast(type);
}

void EditableTextAccessible::setText(QAccessible::Text t, const QString& text)
{
    if (t == QAccessible::Value && !readOnly())
        replaceText(0, characterCount(), text);
    else
        TextAccessible::setText(t, text);
}

void EditableTextAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    if (readOnly()) {
        // The text is not used there; the call only announces the refusal.
        TextAccessible::setText(QAccessible::Value, text);
        return;
    }
    const int start = clamped(startOffset);
    // A reversed range becomes an insertion at its start: 5 to 2 is taken as 5 to 5.
    const int end = std::max(start, clamped(endOffset));
    // New text replaces the selected range, as typing over a selection does; a deletion takes the
    // range after the caret, as an input method's replacement does.
    QInputMethodEvent typed;
    if (text.isEmpty()) {
        select(start, start);
        // The replacement is counted from the caret: deleting 3 to 7 puts the caret at 3 and takes
        // the 4 characters after it. This needs offsets that match the widget's own positions.
        typed.setCommitString({}, 0, end - start);
    } else {
        // With equal ends nothing is selected, and the text is simply inserted at the caret.
        select(start, end);
        typed.setCommitString(text);
    }
    // sendEvent() returns only after the widget has handled the event, so it may live on the
    // stack.
    QCoreApplication::sendEvent(widget(), &typed);
}

} // namespace keypane
