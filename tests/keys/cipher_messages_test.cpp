/*
 * Pins the exact wording messageText() gives for the encryption and decryption statuses, so that a
 * single changed character fails.
 */
#include "keys/cipher_messages.h"

#include <gtest/gtest.h>

using namespace keypane;

TEST(CipherMessages, EveryStatusWordForWord)
{
    EXPECT_EQ(messageText(EncryptStatus::RuneEmpty), "符文为空，无法计算");
    EXPECT_EQ(messageText(EncryptStatus::TextEmpty), "加密内容不存在");
    EXPECT_EQ(messageText(EncryptStatus::TextTooLong), "大于999个字符，加密内容过长，程序返回");
    EXPECT_EQ(messageText(EncryptStatus::RuneInvalid), "符文只能由1到9的数字组成，最多990位");
    EXPECT_EQ(messageText(EncryptStatus::Done), "变码己完成");
    EXPECT_EQ(messageText(DecryptStatus::CiphertextEmpty), "密文内容不存在");
    EXPECT_EQ(messageText(DecryptStatus::CiphertextTooLong), "大于999个单位，密文过长，程序返回");
    EXPECT_EQ(messageText(DecryptStatus::CiphertextInvalid), "密文不合法");
    EXPECT_EQ(messageText(DecryptStatus::Done), "解码己完成");
    // Both enums have rune statuses of their own; the argument's type picks the overload, and both
    // give the same words.
    EXPECT_EQ(messageText(DecryptStatus::RuneEmpty), "符文为空，无法计算");
    EXPECT_EQ(messageText(DecryptStatus::RuneInvalid), "符文只能由1到9的数字组成，最多990位");
}
