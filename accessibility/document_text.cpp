#include "accessibility/document_text.h"

#include "accessibility/field_accessibles.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace keypane {

QString plainDocumentText(const QTextDocument* document)
{
    QString text = document->toRawText();
    text.truncate(std::max(0, document->characterCount() - 1));
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QChar(0xfdd0) ||
            c == QChar(0xfdd1))
            c = u'\n';
    }
    return text;
}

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

namespace {

// A multi-line box (the rune, text and result boxes).
class PlainEditAccessible : public DocumentTextAccessible<QPlainTextEdit, EditableTextAccessible> {
public:
    explicit PlainEditAccessible(QPlainTextEdit* edit)
        : DocumentTextAccessible(edit, QAccessible::EditableText)
    {
    }

    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        if (readOnly())
            return;
        QTextCursor cursor(edit()->document());
        cursor.setPosition(clamped(startOffset));
        cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
        cursor.insertText(text);
    }
};

} // namespace

QAccessibleInterface* makePlainEditAccessible(QPlainTextEdit* edit)
{
    return new PlainEditAccessible(edit);
}

} // namespace keypane
