/*
 * Makes runes and grid texts from a phrase and an offset, and random runes from a length. Both
 * phrase generators run through eachCode, which limits the phrase, records notes and hands over
 * one decimal number per code unit; they differ in how they join those numbers. A result starts as
 * Refused and becomes Made only once its text is ready, with Done as the last note.
 */
#include "keys/generators.h"

#include "cipher/numbers.h"

#include <QRandomGenerator>

namespace keypane {

namespace {

std::int32_t readNumber(const QString& text)
{
    return readAtoi(text.toStdString());
}

// The phrase's code units, at most MaxPhraseUnits of them, each as offset + code in "%d".
// Returns false (with the note) for an empty phrase.
template <typename Append>
bool eachCode(const QString& phrase, const QString& offsetText, Generation& g, GeneratorNote emptyNote,
              Append append)
{
    // Units are UTF-16 code units, so a character outside the basic plane counts as two and yields
    // two numbers.
    qsizetype units = phrase.size();
    if (units > kMaxPhraseUnits) {
        g.notes.push_back(GeneratorNote::PhraseCut);
        units = kMaxPhraseUnits;
    }
    if (units == 0) {
        g.notes.push_back(emptyNote);
        return false;
    }
    const std::int32_t offset = readNumber(offsetText);
    // One buffer serves every unit, so append has to copy what it keeps from number.
    std::string number;
    for (qsizetype i = 0; i < units; ++i) {
        number.clear();
        appendDecimal(number, wrapAdd(offset, phrase[i].unicode()));
        append(i, number);
    }
    return true;
}

} // namespace

// With offset 35, "AB" (65, 66) gives 100 and 101; dropping the zeros leaves "1" and "11", joined
// as "111".
Generation makeRune(const QString& phrase, const QString& offsetText)
{
    Generation g;
    std::string digits;
    const bool any = eachCode(phrase, offsetText, g, GeneratorNote::RunePhraseEmpty,
                              [&](qsizetype, const std::string& number) {
                                  for (char c : number)
                                      if (c != '0')
                                          digits.push_back(c);
                              });
    if (!any)
        return g;
    // The threshold and the cut length differ: 998 digits stay whole, while 999 are cut to the
    // first 990.
    if (digits.size() > static_cast<std::size_t>(kMaxGeneratedRune)) {
        digits.resize(kCutGeneratedRune);
        g.notes.push_back(GeneratorNote::RuneCut);
    }
    g.status = GenerationStatus::Made;
    g.text = QString::fromStdString(digits);
    g.notes.push_back(GeneratorNote::Done);
    return g;
}

// With offset 35, "AB" gives "100-101"; zeros stay here, and the separator goes before each number
// but the first.
Generation makeGridText(const QString& phrase, const QString& offsetText)
{
    Generation g;
    std::string text;
    const bool any = eachCode(phrase, offsetText, g, GeneratorNote::GridPhraseEmpty,
                              [&](qsizetype i, const std::string& number) {
                                  if (i > 0)
                                      text.push_back('-');
                                  text += number;
                              });
    if (!any)
        return g;
    g.status = GenerationStatus::Made;
    g.text = QString::fromStdString(text);
    g.notes.push_back(GeneratorNote::Done);
    return g;
}

Generation makeRandomRune(const QString& lengthText)
{
    std::int32_t length = readNumber(lengthText);
    // Text that does not start with a number reads as 0 and so takes the default, 333 digits;
    // "2000" is brought down to 990.
    if (length < 1)
        length = kDefaultRandomRuneLength;
    else if (length > kMaxRandomRuneLength)
        length = kMaxRandomRuneLength;
    Generation g;
    g.text.reserve(length);
    // The upper bound of bounded(1, 10) is exclusive, so the draws are 1 to 9 and no zero enters
    // the rune.
    QRandomGenerator* random = QRandomGenerator::system();
    for (std::int32_t i = 0; i < length; ++i)
        g.text.append(QChar(u'0' + random->bounded(1, 10)));
    g.status = GenerationStatus::Made;
    g.notes.push_back(GeneratorNote::Done);
    return g;
}

QString generatorMessage(GeneratorNote note)
{
    switch (note) {
    case GeneratorNote::PhraseCut:
        return QStringLiteral("符文太长了,已去多余字符串");
    case GeneratorNote::RunePhraseEmpty:
        return QStringLiteral("符文为空，无法计算");
    case GeneratorNote::GridPhraseEmpty:
        return QStringLiteral("象文为空，无法计算");
    case GeneratorNote::RuneCut:
        return QStringLiteral("太长了,已去多余字符");
    case GeneratorNote::Done:
        return QStringLiteral("生成成功了！");
    }
    return {};
}

QString withCrLfLineBreaks(const QString& text)
{
    QString result = text;
    // Existing CR LF pairs are reduced to LF first; otherwise the second replacement would turn
    // them into CR CR LF. A CR without an LF stays as it is.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return result;
}

} // namespace keypane
