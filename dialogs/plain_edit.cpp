/*
 * Implements a multi-line plain-text field that holds its input to a length limit and, for typing,
 * to accepted characters. Keys, pastes and input methods each arrive through their own Qt handler,
 * which measures the room against the current text and selection before the document changes.
 * Typing that does not fit is refused whole, while pastes and input method commits are cut to what
 * fits.
 */
#include "dialogs/plain_edit.h"

#include "accessibility/accessibility.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <algorithm>

namespace keypane {

PlainEdit::PlainEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    installLayerAccessibility();
    setTabChangesFocus(true);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QString PlainEdit::fieldText() const
{
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

void PlainEdit::setFieldText(const QString& text)
{
    setPlainText(text);
}

void PlainEdit::setSelection(int start, int end)
{
    // Both ends are clamped into the text and start becomes the anchor: with 5 units, (2, 99)
    // selects 2 to 5, and (5, 2) selects the same units with the cursor in front.
    const int length = textLength();
    QTextCursor cursor(document());
    cursor.setPosition(std::clamp(start, 0, length));
    cursor.setPosition(std::clamp(end, 0, length), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

int PlainEdit::textLength() const
{
    // A document counts its closing paragraph separator as a character, so an empty one has a
    // count of 1 and a length of 0.
    return document()->characterCount() - 1;
}

int PlainEdit::selectedLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void PlainEdit::insertTyped(const QString& text)
{
    if (int(text.size()) > room(textLength(), selectedLength())) {
        tellRefused(Refusal::NoRoom);
        return;
    }
    textCursor().insertText(text);
    ensureCursorVisible();
}

void PlainEdit::keyPressEvent(QKeyEvent* event)
{
    if (copySecretly(event))
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!(event->modifiers() & Qt::ControlModifier) || !m_ctrlEnterBreaksLine) {
            event->ignore(); // Enter belongs to the dialog, which passes it on or drops it
            return;
        }
        if (!isReadOnly())
            insertTyped(QStringLiteral("\n"));
        event->accept();
        return;
    }
    if (isTypedText(event)) {
        // The characters are tested first, so a wrong one is reported as such even in a full
        // field. The refused key event is accepted to keep it from travelling on to the parent
        // widget.
        const bool digits = acceptsTyped(event->text());
        if (!digits || event->text().size() > room(textLength(), selectedLength())) {
            event->accept();
            tellRefused(digits ? Refusal::NoRoom : Refusal::NotDigits);
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void PlainEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText() || isReadOnly())
        return;
    QString text = source->text();
    if (text.size() > room(textLength(), selectedLength())) {
        text.truncate(room(textLength(), selectedLength()));
        tellRefused(Refusal::NoRoom);
    }
    textCursor().insertText(text);
    ensureCursorVisible();
}

QMimeData* PlainEdit::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(selectedFieldText());
    return data;
}

void PlainEdit::contextMenuEvent(QContextMenuEvent* event)
{
    popUpContextMenu(createStandardContextMenu(event->pos()), event->globalPos());
}

QString PlainEdit::selectedFieldText() const
{
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

void PlainEdit::removeSelection()
{
    textCursor().removeSelectedText();
}

void PlainEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    if (commit.isEmpty()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    const bool digits = acceptsTyped(commit);
    // With room for 2, a commit of 3 units passes its first 2, and a commit that is not accepted
    // passes none. The event is forwarded either way, so the edit's composition state keeps in
    // step with the input method.
    const int fits = digits ? std::min<int>(int(commit.size()), room(textLength(), selectedLength())) : 0;
    if (fits < commit.size())
        tellRefused(digits ? Refusal::NoRoom : Refusal::NotDigits);
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(commit.left(fits), event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&cut);
}

} // namespace keypane
