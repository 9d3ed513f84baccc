/*
 * Gives screen readers the text, caret, selection and editing of line edits, plain text edits and
 * rich text documents through Qt's accessibility interfaces. A common base answers the readers'
 * calls from a few virtual hooks, which the line edit and the document widgets fill in their own
 * ways; offsets count the UTF-16 units of the text that fieldText returns. Words, lines and other
 * items are cut out of that text by textItem. A document also offers its headings and links as
 * child interfaces, built when first asked for and again after the document has changed. The make
 * functions at the end create the right class for a widget.
 */
#include "dialogs/accessible_text.h"

#include "dialogs/text_items.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <utility>

namespace keypane {

namespace {

// A field's text, selection and caret, and the edits a reader may make, whatever the widget.
class TextAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    TextAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    using QAccessibleTextInterface::text;

    // Each interface is a separate base class with its own address inside the object. The cast to
    // the exact base has to come before the pointer becomes void*, or the caller would use the
    // wrong function table.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The value goes through the fieldText hook, so whatever a derived class holds back there is
    // held back here too.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return fieldText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectableText = true;
        if (readOnly())
            s.readOnly = true;
        else
            s.editable = true;
        return s;
    }

    // Text: the whole text, the items at an offset, selection and caret.
    int characterCount() const override { return int(fieldText().size()); }
    // An end of -1 means the end of the text, and other offsets are clamped. For "hello", (1, -1)
    // gives "ello", (3, 99) gives "lo" and (3, 1) gives an empty string.
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = fieldText();
        const int length = int(all.size());
        if (endOffset == -1)
            endOffset = length;
        startOffset = std::clamp(startOffset, 0, length);
        endOffset = std::clamp(endOffset, 0, length);
        return endOffset > startOffset ? all.mid(startOffset, endOffset - startOffset) : QString();
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return answer(offset, type, TextStep::At, start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override
    {
        return answer(offset, type, TextStep::Before, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override
    {
        return answer(offset, type, TextStep::After, start, end);
    }
    // The fields carry no formatting of their own: one run, the whole text, so that a reader that
    // reads a value run by run reads all of it.
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        // An offset equal to the length is accepted, since the caret can stand after the last
        // character; in an empty field offset 0 gives the run 0 to 0.
        const int length = characterCount();
        if (offset < 0 || offset > length) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = 0;
        *endOffset = length;
        return {};
    }

    int selectionCount() const override
    {
        const auto [start, end] = selectionRange();
        return start != end ? 1 : 0;
    }
    // There is at most one selection, with index 0. Another index, or no selection, gives an empty
    // range at the caret, so both outputs are set on either path.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        const auto [start, end] = selectionRange();
        if (selectionIndex != 0 || start == end) {
            *startOffset = *endOffset = cursorPosition();
            return;
        }
        *startOffset = start;
        *endOffset = end;
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    // Selecting from the caret to the caret drops the selection and leaves the caret where it was.
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            select(cursorPosition(), cursorPosition());
    }
    // select expects offsets within the text, so the reader's numbers are clamped first. The order
    // of the two is kept: a start above the end makes a backward selection with the caret at the
    // lower offset.
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            select(clamped(startOffset), clamped(endOffset));
    }
    void setCursorPosition(int position) override { select(clamped(position), clamped(position)); }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // As Qt's own edits do: the caret passes over the text, which scrolls it into view.
        setCursorPosition(endIndex);
        // The start comes second, so that the beginning of the passage is what is in view at the
        // end. The caret stays there and an earlier selection is gone.
        setCursorPosition(startIndex);
    }

    // Editable text: a reader's edits are the user's, within the field's own rules.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    // Inserting replaces an empty range and deleting puts in an empty text, so both end in the
    // derived class's replaceText, where the read-only check is made.
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }

protected:
    virtual QString fieldText() const = 0;
    virtual bool readOnly() const = 0;
    // [start, end) of the selection, start == end without one.
    virtual std::pair<int, int> selectionRange() const = 0;
    // Selects from anchor to position (the caret), both within the text.
    virtual void select(int anchor, int position) = 0;
    // Where wrapped lines begin within paragraphs.
    virtual QList<int> lineStarts() const { return {}; }

    // The length itself is allowed, as the caret position after the last character; in an empty
    // field every offset becomes 0.
    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

private:
    QString answer(int offset, QAccessible::TextBoundaryType type, TextStep step, int* start, int* end) const
    {
        // Readers pass -2 to mean the caret's position.
        if (offset == -2)
            offset = cursorPosition();
        // Line starts are gathered for line questions alone, because finding them walks through
        // all blocks of a document.
        const TextPiece piece = textItem(fieldText(), offset, type, step,
                                         type == QAccessible::LineBoundary ? lineStarts() : QList<int>{});
        *start = piece.start;
        *end = piece.end;
        return piece.text;
    }
};

// The text of a single-line field. When the echo mode is not Normal, fieldText is empty, so the
// value, the character count and the character rectangles give away nothing of what was typed,
// while the state marks the field as a password edit.
class LineEditAccessible : public TextAccessible {
public:
    explicit LineEditAccessible(QLineEdit* edit) : TextAccessible(edit, QAccessible::EditableText) {}

    using TextAccessible::text;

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
        const QString all = fieldText();
        if (offset < 0 || offset >= all.size())
            return {};
        // The caret's rectangle says where the text stands, however aligned or scrolled.
        const QFontMetrics metrics(edit()->font());
        const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // The text's left edge is found by going back from the caret. With the caret at x 50 and
        // 14 pixels of text before it, the text begins at 36, and a character after 7 pixels of
        // text stands at 43. In a scrolled field the edge may be negative.
        const int origin = caret.x() - metrics.horizontalAdvance(all.left(cursorPosition()));
        const QRect local(origin + metrics.horizontalAdvance(all.left(offset)), caret.y(),
                          metrics.horizontalAdvance(all.mid(offset, 1)), caret.height());
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        // A read-only QLineEdit stops the user's typing but not calls from code, so the check has
        // to be made here.
        if (readOnly())
            return;
        // insert puts the new text in place of the selection, so selecting the range first makes
        // this a replacement, and an empty text makes it a deletion.
        select(clamped(startOffset), clamped(endOffset));
        edit()->insert(text); // through the field's input filter, as typed text
    }

protected:
    QString fieldText() const override
    {
        return edit()->echoMode() == QLineEdit::Normal ? edit()->text() : QString();
    }
    bool readOnly() const override { return edit()->isReadOnly(); }
    std::pair<int, int> selectionRange() const override
    {
        // QLineEdit gives -1 as the selection's start when nothing is selected, so the caret
        // stands in for both ends.
        if (!edit()->hasSelectedText())
            return {cursorPosition(), cursorPosition()};
        return {edit()->selectionStart(), edit()->selectionEnd()};
    }
    // setSelection takes a start and a signed length and leaves the caret at the far end. Anchor 5
    // and position 2 give length -3, with the caret at 2. For an empty range, moving the caret is
    // enough, as that also drops the selection.
    void select(int anchor, int position) override
    {
        if (anchor == position)
            edit()->setCursorPosition(position);
        else
            edit()->setSelection(anchor, position - anchor);
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
};

// The offsets of a document are its cursor positions; the breaks between blocks, tables and frames
// are line breaks.
QString plainDocumentText(const QTextDocument* document)
{
    // The raw text has one character for each cursor position, which is what lets offsets be used
    // as positions. The replacements below swap one character for one and keep it so.
    QString text = document->toRawText();
    // characterCount includes the paragraph end that closes the document: 5 characters of text
    // count as 6, and an empty document counts as 1.
    text.truncate(std::max(0, document->characterCount() - 1));
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QChar(0xfdd0) ||
            c == QChar(0xfdd1))
            c = u'\n';
    }
    return text;
}

// Where a document's laid-out lines begin, after the first line of each block.
QList<int> wrappedLineStarts(const QTextDocument* document)
{
    QList<int> starts;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int line = 1; layout && line < layout->lineCount(); ++line)
            starts.append(block.position() + layout->lineAt(line).textStart());
    }
    return starts;
}

// A multi-line edit or a text view: QPlainTextEdit and QTextEdit alike.
template <typename Edit> class DocumentTextAccessible : public TextAccessible {
public:
    DocumentTextAccessible(Edit* edit, QAccessible::Role role) : TextAccessible(edit, role) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = TextAccessible::state();
        s.multiLine = true;
        return s;
    }

    int cursorPosition() const override { return edit()->textCursor().position(); }
    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= characterCount())
            return {};
        // A cursor of its own on the document measures the place without moving the user's caret
        // or selection.
        QTextCursor cursor(edit()->document());
        cursor.setPosition(offset);
        QRect local = edit()->cursorRect(cursor);
        const QFontMetrics metrics(cursor.charFormat().font());
        // cursorRect is as narrow as the caret, so the width is taken from the character in the
        // font used there.
        local.setWidth(metrics.horizontalAdvance(text(offset, offset + 1)));
        return QRect(edit()->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorForPosition(edit()->viewport()->mapFromGlobal(point)).position();
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        // Read-only holds for the user's input in the widget, not for a cursor that edits the
        // document, so it must be checked before the edit.
        if (readOnly())
            return;
        QTextCursor cursor(edit()->document());
        cursor.setPosition(clamped(startOffset));
        // Keeping the anchor spans the range, which insertText then replaces. With start equal to
        // end nothing is removed.
        cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
        cursor.insertText(text);
    }

protected:
    QString fieldText() const override { return plainDocumentText(edit()->document()); }
    bool readOnly() const override { return edit()->isReadOnly(); }
    // Without a selection QTextCursor gives its position for both ends, so the special case that
    // the line edit needs does not arise.
    std::pair<int, int> selectionRange() const override
    {
        const QTextCursor cursor = edit()->textCursor();
        return {cursor.selectionStart(), cursor.selectionEnd()};
    }
    // The first setPosition moves anchor and caret together, and the second moves the caret alone,
    // so the caret may end up before the anchor. The widget shows the change only once it is given
    // the cursor.
    void select(int anchor, int position) override
    {
        QTextCursor cursor(edit()->document());
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        edit()->setTextCursor(cursor);
        edit()->ensureCursorVisible();
    }
    QList<int> lineStarts() const override { return wrappedLineStarts(edit()->document()); }

    Edit* edit() const { return static_cast<Edit*>(widget()); }
};

// A heading or a link of a document: a part of the document's text that a reader can find and name.
class DocumentPartAccessible : public QAccessibleInterface {
public:
    // The offsets are fixed when the part is made and fit the document as it was then. They are
    // not adjusted later: DocumentAccessible throws its parts away and makes new ones when the
    // document has changed.
    DocumentPartAccessible(QTextEdit* view, QAccessible::Role role, int start, int end, int level)
        : m_view(view), m_role(role), m_start(start), m_end(end), m_level(level)
    {
    }

    // The view may be destroyed while a reader still holds the part; the QPointer then turns null,
    // and the part reports itself invalid.
    bool isValid() const override { return m_view; }
    // A part has no object of its own for Qt to find its interface by, which is why its owner
    // registers it by hand and keeps the id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!m_view)
            return {};
        if (t == QAccessible::Name)
            return plainDocumentText(m_view->document()).mid(m_start, m_end - m_start).trimmed();
        // Qt 6.4 carries no object attributes to readers: a heading's level goes in its description.
        if (t == QAccessible::Description && m_role == QAccessible::Heading)
            return QStringLiteral("%1级标题").arg(m_level);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    // Joins the caret rectangles at both ends of the part. On one line, carets at x 20 and x 90
    // give a box that reaches from the one to the other, in screen coordinates.
    QRect rect() const override
    {
        if (!m_view)
            return {};
        QTextCursor cursor(m_view->document());
        cursor.setPosition(m_start);
        QRect local = m_view->cursorRect(cursor);
        cursor.setPosition(m_end);
        local = local.united(m_view->cursorRect(cursor));
        return QRect(m_view->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return m_role; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.linked = m_role == QAccessible::Link;
        return s;
    }

private:
    QPointer<QTextEdit> m_view;
    QAccessible::Role m_role;
    int m_start;
    int m_end;
    int m_level;
};

// Positions in the document, with end just past the last character. The level is above 0 for a
// heading and 0 for a link.
struct DocumentPart {
    QAccessible::Role role;
    int start;
    int end;
    int level;
};

// The headings (blocks with a heading level) and links (anchors with an address) in reading order.
QList<DocumentPart> documentParts(const QTextDocument* document)
{
    QList<DocumentPart> parts;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // A block's length counts its closing separator, which is left out here: position 10 and
        // length 6 give the range 10 to 15.
        if (const int level = block.blockFormat().headingLevel(); level > 0)
            parts.append(
                {QAccessible::Heading, block.position(), block.position() + block.length() - 1, level});
        // A heading is added before its fragments are walked, so the links inside it follow it as
        // entries of their own. With a bold word in a link, fragments 4 to 9 and 9 to 13 become
        // one link, 4 to 13. Links in neighbouring blocks stay apart, because the separator lies
        // between them.
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            // An anchor without an address is a jump target inside the document, not a link.
            if (format.isAnchor() && !format.anchorHref().isEmpty()) {
                const int start = fragment.fragment().position();
                const int end = start + fragment.fragment().length();
                // One link, however many fragments its formatting cuts it into.
                if (!parts.isEmpty() && parts.last().role == QAccessible::Link && parts.last().end == start)
                    parts.last().end = end;
                else
                    parts.append({QAccessible::Link, start, end, 0});
            }
        }
    }
    return parts;
}

// A read-only rich text shown as a document: its text, and its headings and links as its children.
class DocumentAccessible : public DocumentTextAccessible<QTextEdit> {
public:
    explicit DocumentAccessible(QTextEdit* view) : DocumentTextAccessible(view, QAccessible::Document) {}
    // The parts live in Qt's registry, not in this object, so they have to be deleted by id when
    // it goes. That needs the ids alone and not the view.
    ~DocumentAccessible() override { forgetParts(); }

    int childCount() const override { return int(parts().size()); }
    QAccessibleInterface* child(int index) const override
    {
        // Each access goes through parts(), which may delete and remake the children. A child
        // pointer from an earlier call must therefore not be kept across a change of the document.
        const QList<QAccessible::Id>& ids = parts();
        return index >= 0 && index < ids.size() ? QAccessible::accessibleInterface(ids[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QList<QAccessible::Id>& ids = parts();
        for (int i = 0; i < ids.size(); ++i) {
            if (QAccessible::accessibleInterface(ids[i]) == child)
                return i;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The first match in reading order wins, and a heading comes before the links inside it.
        for (int i = 0; i < childCount(); ++i) {
            if (child(i)->rect().contains(x, y))
                return child(i);
        }
        return nullptr;
    }

private:
    // The parts' interfaces, made again when the document has changed.
    const QList<QAccessible::Id>& parts() const
    {
        const QTextDocument* document = edit()->document();
        // The revision alone is not enough: Qt ties it to undo being enabled, and another document
        // set on the view may have the same number. Length and address are compared as well. A
        // document's length is at least 1, so the initial -1 makes the first call build the list.
        if (m_revision != document->revision() || m_length != document->characterCount() ||
            m_document != document) {
            forgetParts();
            for (const DocumentPart& part : documentParts(document)) {
                // Registering hands the new interface over to Qt, which owns it until it is
                // deleted by this id.
                m_parts.append(QAccessible::registerAccessibleInterface(
                    new DocumentPartAccessible(edit(), part.role, part.start, part.end, part.level)));
            }
            m_revision = document->revision();
            m_length = document->characterCount();
            m_document = document;
        }
        return m_parts;
    }
    void forgetParts() const
    {
        // The list is emptied before the first deletion, so that m_parts never holds the id of a
        // part already deleted.
        for (QAccessible::Id id : std::exchange(m_parts, {}))
            QAccessible::deleteAccessibleInterface(id);
    }

    // Mutable because readers ask through const methods, and the list is built during those calls.
    mutable QList<QAccessible::Id> m_parts;
    mutable int m_revision = -1;
    mutable int m_length = -1;
    // Kept for comparison and never dereferenced, so it does no harm if that document has since
    // been destroyed.
    mutable const QTextDocument* m_document = nullptr;
};

} // namespace

QAccessibleInterface* makeLineEditAccessible(QLineEdit* edit)
{
    return new LineEditAccessible(edit);
}

QAccessibleInterface* makePlainEditAccessible(QPlainTextEdit* edit)
{
    // The role is the same as for a line edit; the multiLine state is what tells a reader the two
    // apart.
    return new DocumentTextAccessible<QPlainTextEdit>(edit, QAccessible::EditableText);
}

QAccessibleInterface* makeDocumentAccessible(QTextEdit* view)
{
    return new DocumentAccessible(view);
}

} // namespace keypane
