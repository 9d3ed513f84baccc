// Key-making, free of widgets so that the tools page and the command-line tool share it:
// a rune or a grid text derived from a phrase and an offset, and random runes.
#pragma once

#include "cipher/key_material.h"

#include <QString>

#include <vector>

namespace keypane {

// What a generation reports, in the order the user is told.
enum class GeneratorNote {
    PhraseCut,       // the phrase had more than 998 code units; the first 998 were used
    RunePhraseEmpty, // no phrase for a rune: nothing made
    GridPhraseEmpty, // no phrase for a grid text: nothing made
    RuneCut,         // the rune came out longer than 998 digits and was cut to 990
    Done,            // the result is made
};

// Whether a generation made its result; as the engine's results, a status and a text.
enum class GenerationStatus { Made, Refused };

struct Generation {
    GenerationStatus status = GenerationStatus::Refused; // Refused: the result field keeps its text
    QString text;
    std::vector<GeneratorNote> notes;
};

inline constexpr int kMaxPhraseUnits = 998;
inline constexpr int kMaxGeneratedRune = 998;
inline constexpr int kCutGeneratedRune = kMaxRuneLength;
inline constexpr int kDefaultRandomRuneLength = 333;
inline constexpr int kMaxRandomRuneLength = kMaxRuneLength;

// Every code unit's offset + code in "%d", joined, every "0" removed.
Generation makeRune(const QString& phrase, const QString& offsetText);
// Every code unit's offset + code in "%d", joined by "-".
Generation makeGridText(const QString& phrase, const QString& offsetText);
// Digits 1-9 drawn uniformly from the system's secure source; the length is read by the atoi
// rule, below 1 gives 333 digits and above 990 gives 990.
Generation makeRandomRune(const QString& lengthText);

QString generatorMessage(GeneratorNote note);

// A multi-line text as the cipher and the generators take it: every line break (LF, or CR LF)
// becomes CR LF (13, 10), as on the platform the cipher comes from.
QString withCrLfLineBreaks(const QString& text);

} // namespace keypane
