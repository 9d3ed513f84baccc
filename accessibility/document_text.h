// The text of a multi-line box or a text view as readers see it: a QTextDocument's cursor positions
// are the offsets, and the breaks between its blocks, tables and frames are line breaks.
#pragma once

#include "accessibility/text_accessible.h"

#include <QFontMetrics>
#include <QList>
#include <QString>
#include <QTextCursor>

#include <utility>

class QTextDocument;

namespace keypane {

QString plainDocumentText(const QTextDocument* document);

// Where a document's laid-out lines begin, after the first line of each block.
QList<int> wrappedLineStarts(const QTextDocument* document);

// A document's text as readers hear it: the plain text with each list item's marker ("1. ", "• ")
// before the item, as it is shown; Qt draws the markers but keeps them out of the document's text.
// The offsets in it and the document's positions map both ways.
class SpokenDocument {
public:
    explicit SpokenDocument(const QTextDocument* document);

    const QString& text() const { return m_text; }
    // The offset of the character at a document position (past a marker that stands before it).
    int offset(int position) const;
    // The document position of an offset; a marker's characters are at its item's start.
    int position(int offset) const;

private:
    QString m_text;
    QList<std::pair<int, int>> m_markers; // (the item's position, the marker's length), in order
};

// The text questions of a QPlainTextEdit or a QTextEdit, over its document. Base is TextAccessible
// for a view readers only read, EditableTextAccessible for a box they may edit. The offsets are the
// document's positions, unless a kind of field maps them (toOffset, toPosition) to a text of its own.
template <typename Edit, typename Base> class DocumentTextAccessible : public Base {
public:
    DocumentTextAccessible(Edit* edit, QAccessible::Role role) : Base(edit, role) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = Base::state();
        s.multiLine = true;
        return s;
    }

    int cursorPosition() const override { return toOffset(edit()->textCursor().position()); }
    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= this->characterCount())
            return {};
        QTextCursor cursor(edit()->document());
        cursor.setPosition(toPosition(offset));
        QRect local = edit()->cursorRect(cursor);
        const QFontMetrics metrics(cursor.charFormat().font());
        local.setWidth(metrics.horizontalAdvance(this->text(offset, offset + 1)));
        return QRect(edit()->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return toOffset(edit()->cursorForPosition(edit()->viewport()->mapFromGlobal(point)).position());
    }

protected:
    QString fieldText() const override { return plainDocumentText(edit()->document()); }
    bool readOnly() const override { return edit()->isReadOnly(); }
    std::pair<int, int> selectionRange() const override
    {
        const QTextCursor cursor = edit()->textCursor();
        return {toOffset(cursor.selectionStart()), toOffset(cursor.selectionEnd())};
    }
    void select(int anchor, int position) override
    {
        QTextCursor cursor(edit()->document());
        cursor.setPosition(toPosition(anchor));
        cursor.setPosition(toPosition(position), QTextCursor::KeepAnchor);
        edit()->setTextCursor(cursor);
        edit()->ensureCursorVisible();
    }
    QList<int> lineStarts() const override
    {
        QList<int> starts = wrappedLineStarts(edit()->document());
        for (int& start : starts)
            start = toOffset(start);
        return starts;
    }
    virtual int toOffset(int position) const { return position; }
    virtual int toPosition(int offset) const { return offset; }

    Edit* edit() const { return static_cast<Edit*>(this->widget()); }
};

} // namespace keypane
