#include "dialogs/clipboard.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace keypane;

TEST(Clipboard, PutsAndReadsUnicodeText)
{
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
    // The names clipboard managers look for, spelt as they spell them, and the lifetime the
    // program promises.
    EXPECT_STREQ(kPasswordManagerHint, "x-kde-passwordManagerHint");
    EXPECT_EQ(kSecretClipboardLifetime, std::chrono::seconds(30));
}

// Secret copies leave the clipboard after their lifetime (shortened here) or at quit, but only while
// the clipboard still holds them: a later copy of the user's own is never wiped, not even a plain
// copy of the same text.
TEST(Clipboard, SecretCopiesAreForgottenUnlessReplaced)
{
    setSecretClipboardLifetime(std::chrono::milliseconds(50));
    struct Case {
        const char* name;
        const char* userCopy; // copied as plain text after the secret copy; nullptr: nothing
        bool atQuit;
    };
    for (const Case c : {Case{"lifetime ends", nullptr, false}, Case{"user copied since", "mine", false},
                         Case{"user copied the same text as plain text", "741852963", false},
                         Case{"quit", nullptr, true}, Case{"quit after user copy", "mine", true}}) {
        SCOPED_TRACE(c.name);
        setClipboardText("741852963", ClipboardSecrecy::Secret);
        if (c.userCopy)
            QGuiApplication::clipboard()->setText(c.userCopy);
        if (c.atQuit)
            forgetSecretClipboardText();
        else
            QTest::qWait(150);
        EXPECT_EQ(clipboardText(), c.userCopy ? c.userCopy : "");
    }
    setClipboardText("plain", ClipboardSecrecy::Plain);
    QTest::qWait(150);
    EXPECT_EQ(clipboardText(), "plain") << "a plain copy stays";
    setSecretClipboardLifetime(kSecretClipboardLifetime);
}

TEST(Clipboard, SecretCopiesLastTheirWholeLifetime)
{
    setClipboardText("1-2-3", ClipboardSecrecy::Secret);
    QTest::qWait(100);
    EXPECT_EQ(clipboardText(), "1-2-3");
    forgetSecretClipboardText();
    EXPECT_EQ(clipboardText(), "");
}

// The application's own quit, through the event loop as the window's close ends it, takes a
// secret copy off the clipboard; nothing calls the forgetting directly.
TEST(Clipboard, ARealQuitForgetsASecretCopy)
{
    setClipboardText("741852963", ClipboardSecrecy::Secret);
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    EXPECT_EQ(clipboardText(), "");
}
