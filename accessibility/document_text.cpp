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

// A multi-line box (the rune, text and result boxes).
QAccessibleInterface* makePlainEditAccessible(QPlainTextEdit* edit)
{
    return new DocumentTextAccessible<QPlainTextEdit, EditableTextAccessible>(edit,
                                                                              QAccessible::EditableText);
}

} // namespace keypane
