/*
 * Round-trips text through the application's clipboard and checks that an ordinary copy carries no
 * password-manager hint while a copy marked secret does.
 */
#include "app/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

using namespace keypane;

TEST(Clipboard, PutsAndReadsUnicodeText)
{
    // The sample mixes Chinese, a line break and an emoji that QString stores as two code units.
    const QString text = QString::fromUtf8("密文 123|456|\n😀");
    setClipboardText(text);
    EXPECT_EQ(clipboardText(), text);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->hasFormat(kPasswordManagerHint));
    setClipboardText("");
    EXPECT_EQ(clipboardText(), "");
}

TEST(Clipboard, SecretTextCarriesThePasswordManagerHint)
{
    setClipboardText("741852963", ClipboardSecrecy::Secret);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), "741852963");
    EXPECT_EQ(data->data(kPasswordManagerHint), "secret");
}
