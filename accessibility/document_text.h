// The text of a multi-line box or a text view as readers see it: a QTextDocument's cursor positions
// are the offsets, and the breaks between its blocks, tables and frames are line breaks.
#pragma once

#include "accessibility/text_accessible.h"

#include <QFontMetrics>
#include <QList>
#include <QString>
#include <QTextCursor>

class QTextDocument;

namespace keypane {

QString plainDocumentText(const QTextDocument* document);

// Where a document's laid-out lines begin, after the first line of each block.
QList<int> wrappedLineStarts(const QTextDocument* document);

// The text questions of a QPlainTextEdit or a QTextEdit, over its document. Base is TextAccessible
// for a view readers only read, EditableTextAccessible for a box they may edit.
template <typename Edit, typename Base> class DocumentTextAccessible : public Base {
public:
    DocumentTextAccessible(Edit* edit, QAccessible::Role role) : Base(edit, role) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = Base::state();
        s.multiLine = true;
        return s;
    }

    int cursorPosition() const override { return edit()->textCursor().position(); }
    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= this->characterCount())
            return {};
        QTextCursor cursor(edit()->document());
        cursor.setPosition(offset);
        QRect local = edit()->cursorRect(cursor);
        const QFontMetrics metrics(cursor.charFormat().font());
        local.setWidth(metrics.horizontalAdvance(this->text(offset, offset + 1)));
        return QRect(edit()->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorForPosition(edit()->viewport()->mapFromGlobal(point)).position();
    }

protected:
    QString fieldText() const override { return plainDocumentText(edit()->document()); }
    bool readOnly() const override { return edit()->isReadOnly(); }
    std::pair<int, int> selectionRange() const override
    {
        const QTextCursor cursor = edit()->textCursor();
        return {cursor.selectionStart(), cursor.selectionEnd()};
    }
    void select(int anchor, int position) override
    {
        QTextCursor cursor(edit()->document());
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        edit()->setTextCursor(cursor);
        edit()->ensureCursorVisible();
    }
    QList<int> lineStarts() const override { return wrappedLineStarts(edit()->document()); }

    Edit* edit() const { return static_cast<Edit*>(this->widget()); }
};

} // namespace keypane
