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
}

// Secret copies leave the clipboard after their lifetime (shortened here) or at quit, but only while
// the clipboard still holds them: a later copy of the user's own is never wiped.
TEST(Clipboard, SecretCopiesAreForgottenUnlessReplaced)
{
    setSecretClipboardLifetime(std::chrono::milliseconds(50));
    struct Case {
        const char* name;
        bool userCopiesMeanwhile;
        bool atQuit;
    };
    for (const Case c : {Case{"lifetime ends", false, false}, Case{"user copied since", true, false},
                         Case{"quit", false, true}, Case{"quit after user copy", true, true}}) {
        SCOPED_TRACE(c.name);
        setClipboardText("741852963", ClipboardSecrecy::Secret);
        if (c.userCopiesMeanwhile)
            QGuiApplication::clipboard()->setText("mine");
        if (c.atQuit)
            forgetSecretClipboardText();
        else
            QTest::qWait(150);
        EXPECT_EQ(clipboardText(), c.userCopiesMeanwhile ? "mine" : "");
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
