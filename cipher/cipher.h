// Encryption and decryption of texts under a rune and a key grid.
//
// Every UTF-16 code unit of a text becomes one number, its code plus the character key of its
// position, written as "%d|". Decryption takes the same keys away again. Both return a status and
// a text and report progress texts through a callback; neither throws.
#pragma once

#include "cipher/key_grid.h"
#include "cipher/key_material.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace keypane {

enum class EncryptStatus { Done, RuneEmpty, RuneInvalid, TextEmpty, TextTooLong };
enum class DecryptStatus {
    Done,
    RuneEmpty,
    RuneInvalid,
    CiphertextEmpty,
    CiphertextTooLong,
    CiphertextInvalid
};

struct EncryptResult {
    EncryptStatus status;
    std::string text; // the whole ciphertext when Done, otherwise empty
};

struct DecryptResult {
    DecryptStatus status;
    std::u16string text; // the whole decrypted text when Done (possibly empty), otherwise empty
};

// Receives the text for the result box: first "变码中...", then the ciphertext built so far.
using EncryptProgress = std::function<void(std::string_view)>;
// Receives the text decrypted so far.
using DecryptProgress = std::function<void(std::u16string_view)>;

// The status text reported before the first character is encrypted.
inline constexpr std::string_view kEncryptingText = "变码中...";

EncryptResult encryptText(std::string_view rune, std::u16string_view text, const KeyGrid& grid,
                          const EncryptProgress& onProgress = {});

DecryptResult decryptText(std::string_view rune, std::string_view ciphertext, const KeyGrid& grid,
                          const DecryptProgress& onProgress = {});

// The numbers of a ciphertext: one per segment (the text before a "|"), read by the atoi rule.
// Reading stops at the first empty segment or at the end; a last segment without its "|" is not
// read. More than MaxCharacterCount segments set tooLong and stop the reading.
struct CiphertextReading {
    bool tooLong = false;
    std::vector<std::int32_t> numbers;
};
CiphertextReading readCiphertext(std::string_view ciphertext);

// The character code of one ciphertext number v under the character key k. With the right key
// it is the code encryption added, also when that sum wrapped past 2147483647.
std::int32_t recoverCode(std::int32_t v, std::int32_t k);

// The text of one decrypted code unit taken alone: nothing for 0, "?" for a surrogate (a whole
// surrogate pair is kept together by decryptText), otherwise the unit itself.
std::u16string codeUnitToText(char16_t unit);

} // namespace keypane
