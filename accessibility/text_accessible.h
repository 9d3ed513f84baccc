// The text questions a screen reader asks of a field, answered over the field's own text: Qt's own
// interfaces (6.4) loop on some questions of a single-line edit (the word at the end of its text),
// answer others wrongly (words before and after, offsets past the end), and give a single-line
// edit's attribute runs no length, so that a reader drops the last character of its value. Each
// kind of field (field_accessibles.h) says what its text, selection and caret are; the questions
// are answered here, alike for every kind.
#pragma once

#include "accessibility/text_items.h"

#include <QAccessibleWidget>

#include <utility>

namespace keypane {

// A field's text, selection and caret, read-only to readers.
class TextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    TextAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    using QAccessibleTextInterface::text;

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    // A new value for a field readers may not edit: what Qt's bridge sends for an AT-SPI edit of
    // it, reporting success whatever comes of it. The text stays; readers are told why.
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;

    int characterCount() const override { return int(fieldText().size()); }
    QString text(int startOffset, int endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    int selectionCount() const override;
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    void setCursorPosition(int position) override;
    void scrollToSubstring(int startIndex, int endIndex) override;

protected:
    // The text as readers count it: UTF-16 code units, as every other offset Qt gives them.
    virtual QString fieldText() const = 0;
    virtual bool readOnly() const = 0;
    // [start, end) of the selection, start == end without one.
    virtual std::pair<int, int> selectionRange() const = 0;
    // Selects from anchor to position (the caret), both within the text.
    virtual void select(int anchor, int position) = 0;
    // Where wrapped lines begin within paragraphs.
    virtual QList<int> lineStarts() const { return {}; }

    int clamped(int offset) const;

private:
    QString answer(int offset, QAccessible::TextBoundaryType type, TextStep step, int* start, int* end) const;
};

// A field that readers may edit too, while it is not read-only: their edits reach it as the user's
// typing does (an input method's text), within the field's own limit and filters, which tell
// readers what they refused or cut. Qt's bridge reports every AT-SPI edit as done, whatever the
// field did with it.
class EditableTextAccessible : public TextAccessible, public QAccessibleEditableTextInterface {
public:
    using TextAccessible::TextAccessible;

    void* interface_cast(QAccessible::InterfaceType type) override;
    void setText(QAccessible::Text t, const QString& text) override;

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override;
};

} // namespace keypane
