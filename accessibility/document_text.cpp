/*
 * Turns a QTextDocument into the text and offsets that screen readers are given. The plain text
 * has one character for each document position, so a position serves as an offset without
 * conversion. SpokenDocument builds on that text: it inserts the list markers and remembers where
 * each went, so that later questions can be mapped in both directions.
 */
#include "accessibility/document_text.h"

#include "accessibility/field_accessibles.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>

#include <algorithm>

namespace keypane {

// An empty document has a characterCount() of 1, for its closing separator, and gives an empty
// text. Breaks are swapped one for one, never dropped, or the later offsets would drift from the
// document's positions.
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
        // textStart() counts from the block's start: a second line starting at 25 in a block at
        // position 10 gives 35. A block without laid-out lines adds nothing.
        for (int line = 1; layout && line < layout->lineCount(); ++line)
            starts.append(block.position() + layout->lineAt(line).textStart());
    }
    return starts;
}

namespace {

// What Qt draws before a list item, as text.
QString listMarker(const QTextBlock& block)
{
    // The block must belong to a list; the constructor below checks that before it calls.
    const QTextList* list = block.textList();
    switch (list->format().style()) {
    case QTextListFormat::ListDisc:
        return QStringLiteral("\u2022 ");
    case QTextListFormat::ListCircle:
        return QStringLiteral("\u25e6 ");
    case QTextListFormat::ListSquare:
        return QStringLiteral("\u25aa ");
    case QTextListFormat::ListStyleUndefined:
        return {};
    default: // numbered: "1.", "a.", "iv." and so on
        return list->itemText(block) + u' ';
    }
}

} // namespace

SpokenDocument::SpokenDocument(const QTextDocument* document)
{
    const QString plain = plainDocumentText(document);
    int copied = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // An empty last item starts exactly at plain.size() and still gets its marker; beyond
        // that, sliced() would be out of range.
        if (!block.textList() || block.position() > plain.size())
            continue;
        const QString marker = listMarker(block);
        if (marker.isEmpty())
            continue;
        m_text += QStringView(plain).sliced(copied, block.position() - copied);
        m_text += marker;
        copied = block.position();
        // Blocks are walked in order, so the markers are sorted by position, which lets both
        // mappings below stop early.
        m_markers.append({block.position(), int(marker.size())});
    }
    m_text += QStringView(plain).sliced(copied);
}

// With a marker of length 3 at position 2, position 1 stays 1 and position 2 becomes 5, just past
// the marker.
int SpokenDocument::offset(int position) const
{
    int shift = 0;
    for (const auto& [at, length] : m_markers) {
        if (at > position)
            break;
        shift += length;
    }
    return position + shift;
}

int SpokenDocument::position(int offset) const
{
    int shift = 0;
    for (const auto& [at, length] : m_markers) {
        // at + shift is where this marker begins in the spoken text. With a marker of length 3 at
        // position 2, offsets 2 to 4 give 2, and offset 6 gives 3.
        if (offset < at + shift)
            break;
        if (offset < at + shift + length)
            return at;
        shift += length;
    }
    return offset - shift;
}

// A multi-line box (the rune, text and result boxes).
QAccessibleInterface* makePlainEditAccessible(QPlainTextEdit* edit)
{
    return new DocumentTextAccessible<QPlainTextEdit, EditableTextAccessible>(edit,
                                                                              QAccessible::EditableText);
}

} // namespace keypane
