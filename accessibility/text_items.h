// The items of a text that screen readers step through (characters, words, sentences, lines,
// paragraphs), found over the text itself: whatever the text and offset, an answer comes back at
// once, and it is a piece of the text at its place.
#pragma once

#include <QAccessible>
#include <QList>
#include <QString>

namespace keypane {

// A piece of a text: text == the text's [start, end). start == end == -1 for an offset outside the
// text; an empty piece at the start or the end of the text when there is no item there.
struct TextPiece {
    QString text;
    int start = -1;
    int end = -1;
};

enum class TextStep { At, Before, After };

// The item of a kind at, before or after an offset (0 to the text's length; -1 is the length). The
// items of a kind cut the text into consecutive pieces: a word runs from its start to the next
// word's start, a line or a paragraph takes its line break. At the end of the text the item "at"
// is the last one (the last word, the last line), except for characters: there is none there.
// lineStarts: where wrapped lines begin within paragraphs; without them a line is a paragraph.
TextPiece textItem(const QString& text, int offset, QAccessible::TextBoundaryType type, TextStep step,
                   const QList<int>& lineStarts = {});

} // namespace keypane
