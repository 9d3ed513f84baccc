/*
 * Maps the engine's encryption and decryption statuses to the fixed messages shown to the user.
 * The two overloads share the wording for rune faults, so both commands report those alike. The
 * returned views refer to string literals and stay valid for the whole run.
 */
#include "keys/cipher_messages.h"

namespace keypane {

namespace {

constexpr std::string_view kRuneEmptyMessage = "符文为空，无法计算";
constexpr std::string_view kRuneInvalidMessage = "符文只能由1到9的数字组成，最多990位";

} // namespace

std::string_view messageText(EncryptStatus status)
{
    switch (status) {
    case EncryptStatus::Done:
        return "变码己完成";
    case EncryptStatus::RuneEmpty:
        return kRuneEmptyMessage;
    case EncryptStatus::RuneInvalid:
        return kRuneInvalidMessage;
    case EncryptStatus::TextEmpty:
        return "加密内容不存在";
    case EncryptStatus::TextTooLong:
        return "大于999个字符，加密内容过长，程序返回";
    }
    // Reached only when no case matches. Without a default label, compilers that check enum
    // switches can point out an unhandled status.
    return {};
}

std::string_view messageText(DecryptStatus status)
{
    switch (status) {
    case DecryptStatus::Done:
        return "解码己完成";
    case DecryptStatus::RuneEmpty:
        return kRuneEmptyMessage;
    case DecryptStatus::RuneInvalid:
        return kRuneInvalidMessage;
    case DecryptStatus::CiphertextEmpty:
        return "密文内容不存在";
    case DecryptStatus::CiphertextTooLong:
        return "大于999个单位，密文过长，程序返回";
    case DecryptStatus::CiphertextInvalid:
        return "密文不合法";
    }
    return {};
}

} // namespace keypane
