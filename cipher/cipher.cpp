/*
 * Both directions run the same course: check the inputs, make the key material for the number of
 * entries, then step a CharacterWalk along them, taking one character key for each. Encryption
 * adds the key and appends a decimal number; decryption parses all the numbers first, takes the
 * keys off in recoverCode and lets DecryptedText join the units. The walk also tells when to
 * report progress. A failed check returns its status before any key material is made.
 */
#include "cipher/cipher.h"

#include "cipher/numbers.h"

namespace keypane {

namespace {

bool isHighSurrogate(char16_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(char16_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Collects decrypted code units, keeping a surrogate pair together and turning a surrogate without
// its partner into "?".
class DecryptedText {
public:
    // A 0 is dropped before the waiting high surrogate is looked at, so D83D, 0, DE00 still gives
    // one pair. If another unit than a low surrogate follows, the waiting one becomes "?" and the
    // new unit is handled as if nothing had waited.
    void append(char16_t unit)
    {
        if (unit == 0)
            return;
        if (m_pendingHigh) {
            const char16_t high = m_pendingHigh;
            m_pendingHigh = 0;
            if (isLowSurrogate(unit)) {
                m_text.push_back(high);
                m_text.push_back(unit);
                return;
            }
            m_text.push_back(u'?');
        }
        if (isHighSurrogate(unit))
            m_pendingHigh = unit;
        else
            m_text += codeUnitToText(unit);
    }
    void finish()
    {
        if (m_pendingHigh)
            m_text.push_back(u'?');
        m_pendingHigh = 0;
    }
    // The text so far, without a high surrogate still waiting for its partner.
    const std::u16string& text() const { return m_text; }
    std::u16string take() { return std::move(m_text); }

private:
    std::u16string m_text;
    char16_t m_pendingHigh = 0;
};

} // namespace

EncryptResult encryptText(std::string_view rune, std::u16string_view text, const KeyGrid& grid,
                          const EncryptProgress& onProgress)
{
    if (rune.empty())
        return {EncryptStatus::RuneEmpty, {}};
    if (!isValidRune(rune))
        return {EncryptStatus::RuneInvalid, {}};
    if (text.empty())
        return {EncryptStatus::TextEmpty, {}};
    if (text.size() > static_cast<std::size_t>(kMaxCharacterCount))
        return {EncryptStatus::TextTooLong, {}};

    if (onProgress)
        onProgress(kEncryptingText);
    const int count = static_cast<int>(text.size());
    const KeyMaterial material = makeKeyMaterial(rune, grid, count);

    std::string ciphertext;
    ciphertext.reserve(static_cast<std::size_t>(count) * 12);
    CharacterWalk walk(material);
    for (int i = 0; i < count; ++i) {
        appendDecimal(ciphertext, wrapAdd(static_cast<std::int32_t>(text[i]), walk.characterKey()), '|');
        // next() stands first so that it runs for each character, even without a callback.
        if (walk.next() && onProgress)
            onProgress(ciphertext);
    }
    return {EncryptStatus::Done, std::move(ciphertext)};
}

CiphertextReading readCiphertext(std::string_view ciphertext)
{
    CiphertextReading reading;
    std::string_view rest = ciphertext;
    for (;;) {
        // "12|34|5" gives 12 and 34, while "12||34|" gives 12 alone.
        const std::size_t bar = rest.find('|');
        if (bar == std::string_view::npos || bar == 0)
            return reading;
        // Checked before the number is added: exactly kMaxCharacterCount segments pass, and one
        // more complete segment sets tooLong.
        if (reading.numbers.size() == static_cast<std::size_t>(kMaxCharacterCount)) {
            reading.tooLong = true;
            return reading;
        }
        reading.numbers.push_back(readAtoi(rest.substr(0, bar)));
        rest.remove_prefix(bar + 1);
    }
}

// Key 2147483647 and code 65 are stored as -2147483584, which is below the key; as unsigned
// numbers the two still differ by 65, so the code comes back.
std::int32_t recoverCode(std::int32_t v, std::int32_t k)
{
    std::int32_t code;
    if (v >= k) {
        code = wrapSub(v, k);
    } else {
        // The sum of code and key wrapped past 2147483647 when the unsigned difference is a
        // code unit; anything else means a key that did not encrypt this entry.
        const std::uint32_t difference = static_cast<std::uint32_t>(v) - static_cast<std::uint32_t>(k);
        code = difference <= 0xFFFF ? static_cast<std::int32_t>(difference) : fiveCharacterValue(v);
    }
    if (code > 0x10FFFF)
        code = fiveCharacterValue(code);
    return code;
}

std::u16string codeUnitToText(char16_t unit)
{
    if (unit == 0)
        return {};
    if (isHighSurrogate(unit) || isLowSurrogate(unit))
        return u"?";
    return std::u16string(1, unit);
}

DecryptResult decryptText(std::string_view rune, std::string_view ciphertext, const KeyGrid& grid,
                          const DecryptProgress& onProgress)
{
    if (rune.empty())
        return {DecryptStatus::RuneEmpty, {}};
    if (!isValidRune(rune))
        return {DecryptStatus::RuneInvalid, {}};
    if (ciphertext.empty())
        return {DecryptStatus::CiphertextEmpty, {}};
    const CiphertextReading reading = readCiphertext(ciphertext);
    if (reading.tooLong)
        return {DecryptStatus::CiphertextTooLong, {}};
    // Reached when the text has no "|" or starts with one.
    if (reading.numbers.empty())
        return {DecryptStatus::CiphertextInvalid, {}};

    const int count = static_cast<int>(reading.numbers.size());
    const KeyMaterial material = makeKeyMaterial(rune, grid, count);

    DecryptedText text;
    CharacterWalk walk(material);
    for (int i = 0; i < count; ++i) {
        const std::int32_t code = recoverCode(reading.numbers[i], walk.characterKey());
        // Keeps the low 16 bits; going through unsigned makes this well defined for a negative
        // code too.
        text.append(static_cast<char16_t>(static_cast<std::uint32_t>(code) & 0xFFFF));
        // Comes before the progress report, so that a report after the last entry already shows
        // the "?" of an unpaired high surrogate.
        if (i + 1 == count)
            text.finish();
        if (walk.next() && onProgress)
            onProgress(text.text());
    }
    return {DecryptStatus::Done, text.take()};
}

} // namespace keypane
