#include "accessibility/text_items.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace keypane {

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// Where the items of a kind begin, ascending, from 0; the text's length closes the last one.
QList<int> itemStarts(const QString& text, QAccessible::TextBoundaryType type, const QList<int>& lineStarts)
{
    const int length = int(text.size());
    QList<int> starts{0};
    const auto add = [&](int position) {
        if (position > starts.last() && position < length)
            starts.append(position);
    };
    switch (type) {
    case QAccessible::CharBoundary:
    case QAccessible::WordBoundary:
    case QAccessible::SentenceBoundary: {
        const auto kind = type == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
                          : type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                              : QTextBoundaryFinder::Sentence;
        QTextBoundaryFinder finder(kind, text);
        // Each step moves forward or ends (-1); the bound keeps a finder that did not from looping.
        for (int position = finder.toNextBoundary(), steps = 0; position > 0 && steps <= length;
             position = finder.toNextBoundary(), ++steps) {
            // Words begin where a word starts; text before the first word is an item of its own.
            if (kind != QTextBoundaryFinder::Word ||
                (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem))
                add(position);
        }
        if (kind == QTextBoundaryFinder::Sentence) {
            // White space alone (an empty line, a rule's line in the guide) is no sentence: it ends
            // the sentence before it. A reader reading sentence by sentence gets none to say nothing.
            starts.append(length);
            for (int i = int(starts.size()) - 2; i > 0; --i) {
                if (QStringView(text).sliced(starts[i], starts[i + 1] - starts[i]).trimmed().isEmpty())
                    starts.removeAt(i);
            }
            starts.removeLast();
        }
        break;
    }
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary: {
        QList<int> wrapped = type == QAccessible::LineBoundary ? lineStarts : QList<int>{};
        std::sort(wrapped.begin(), wrapped.end());
        auto next = wrapped.cbegin();
        for (int i = 0; i < length; ++i) {
            for (; next != wrapped.cend() && *next <= i; ++next)
                add(*next);
            // CR LF is one break.
            if (isLineBreak(text[i]) && !(text[i] == u'\r' && i + 1 < length && text[i + 1] == u'\n'))
                add(i + 1);
        }
        break;
    }
    case QAccessible::NoBoundary:
        break;
    }
    return starts;
}

} // namespace

TextPiece textItem(const QString& text, int offset, QAccessible::TextBoundaryType type, TextStep step,
                   const QList<int>& lineStarts)
{
    const int length = int(text.size());
    if (offset == -1)
        offset = length;
    if (offset < 0 || offset > length)
        return {};
    const auto piece = [&text](int start, int end) {
        return TextPiece{text.mid(start, end - start), start, end};
    };
    if (length == 0)
        return piece(0, 0);

    QList<int> starts = itemStarts(text, type, lineStarts);
    starts.append(length);
    const int items = int(starts.size()) - 1;
    // The item holding the offset; at the end, the last item, or for characters none (index items).
    int index = int(std::upper_bound(starts.cbegin(), starts.cend(), offset) - starts.cbegin()) - 1;
    if (offset == length)
        index = type == QAccessible::CharBoundary ? items : items - 1;

    switch (step) {
    case TextStep::At:
        return index < items ? piece(starts[index], starts[index + 1]) : piece(length, length);
    case TextStep::Before:
        return index > 0 ? piece(starts[index - 1], starts[index]) : piece(0, 0);
    case TextStep::After:
        return index + 1 < items ? piece(starts[index + 1], starts[index + 2]) : piece(length, length);
    }
    return {};
}

} // namespace keypane
