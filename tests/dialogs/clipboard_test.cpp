#include "dialogs/clipboard.h"
#include "dialogs/message_box.h"

#include "tests/announcements.h"
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#ifdef _WIN32
#include <QProcess>
#include <QRegularExpression>

#include <iostream>
#endif

using namespace keypane;
using namespace keypane::test;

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
// copy of the same text. Screen readers are told in the window in use when a copy leaves by its
// lifetime (nobody sees the clipboard empty).
TEST(Clipboard, SecretCopiesAreForgottenUnlessReplaced)
{
    QWidget window;
    ASSERT_TRUE(showActive(&window));
    setSecretClipboardLifetime(std::chrono::milliseconds(50));
    struct Case {
        const char* name;
        const char* userCopy; // copied as plain text after the secret copy; nullptr: nothing
        bool atQuit;
        bool told;
    };
    for (const Case c :
         {Case{"lifetime ends", nullptr, false, true}, Case{"user copied since", "mine", false, false},
          Case{"user copied the same text as plain text", "741852963", false, false},
          Case{"quit", nullptr, true, false}, Case{"quit after user copy", "mine", true, false}}) {
        SCOPED_TRACE(c.name);
        forgetAnnouncements(&window);
        setClipboardText("741852963", ClipboardSecrecy::Secret);
        if (c.userCopy)
            QGuiApplication::clipboard()->setText(c.userCopy);
        if (c.atQuit)
            forgetSecretClipboardText();
        else
            QTest::qWait(150);
        EXPECT_EQ(clipboardText(), c.userCopy ? c.userCopy : "");
        EXPECT_EQ(lastAnnouncement(&window),
                  c.told ? QString::fromUtf8("复制的内容已从剪贴板清除") : QString());
    }
    setClipboardText("plain", ClipboardSecrecy::Plain);
    QTest::qWait(150);
    EXPECT_EQ(clipboardText(), "plain") << "a plain copy stays";
    setSecretClipboardLifetime(kSecretClipboardLifetime);
}

// The copy's box says "复制成功" alone; screen readers hear too that a secret copy will not stay.
TEST(Clipboard, TheCopyBoxTellsReadersThatASecretCopyLeaves)
{
    MessageBoxRecorder boxes;
    copyTextToClipboard(nullptr, "741852963", ClipboardSecrecy::Secret);
    copyTextToClipboard(nullptr, "123|456|", ClipboardSecrecy::Plain);
    ASSERT_EQ(boxes.calls().size(), 2u);
    for (const MessageBoxCall& call : boxes.calls())
        EXPECT_EQ(call.text, QString::fromUtf8("复制成功"));
    EXPECT_EQ(boxes.calls()[0].readerNote, QString::fromUtf8("复制的内容30秒后从剪贴板清除"));
    EXPECT_EQ(boxes.calls()[1].readerNote, "");
    forgetSecretClipboardText();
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

#ifdef _WIN32
namespace {

// The formats another process finds on the clipboard (clipboard_formats.exe), one a line. Our own
// process renders them on request, so its event loop runs while the other reads.
QStringList formatsSeenByAnotherProcess()
{
    QProcess lister;
    lister.start(QCoreApplication::applicationDirPath() + "/clipboard_formats.exe", {});
    if (!QTest::qWaitFor([&] { return lister.state() == QProcess::NotRunning; }, 60'000))
        return {"(clipboard_formats.exe did not finish)"};
    if (lister.exitStatus() != QProcess::NormalExit || lister.exitCode() != 0)
        return {"(clipboard_formats.exe failed) " + QString::fromLocal8Bit(lister.readAllStandardError())};
    return QString::fromLocal8Bit(lister.readAllStandardOutput())
        .split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts);
}

} // namespace

// A secret copy carries the three formats that keep it out of clipboard monitors, clipboard
// history (Win+V) and the cloud clipboard, each a DWORD 0; a ciphertext copy carries none.
TEST(Clipboard, WindowsKeepsSecretCopiesOutOfHistoryAndCloud)
{
    const QStringList exclusions = {"ExcludeClipboardContentFromMonitorProcessing",
                                    "CanIncludeInClipboardHistory", "CanUploadToCloudClipboard"};
    for (const auto secrecy : {ClipboardSecrecy::Secret, ClipboardSecrecy::Plain}) {
        const bool secret = secrecy == ClipboardSecrecy::Secret;
        SCOPED_TRACE(secret ? "key material" : "ciphertext");
        setClipboardText(secret ? "741852963" : "18008306|29219434|", secrecy);
        const QStringList seen = formatsSeenByAnotherProcess();
        std::cout << (secret ? "a secret copy" : "a ciphertext copy")
                  << ", as another process lists it: " << seen.join(", ").toStdString() << "\n";
        EXPECT_TRUE(seen.contains("CF_UNICODETEXT")) << seen.join(", ").toStdString();
        for (const QString& exclusion : exclusions) {
            const QStringList lines = seen.filter(QRegularExpression("^" + exclusion + "( |$)"));
            if (secret) {
                EXPECT_EQ(lines, QStringList{exclusion + " = 00 00 00 00"}) << seen.join(", ").toStdString();
            } else {
                EXPECT_TRUE(lines.isEmpty()) << lines.join(", ").toStdString();
            }
        }
    }
    forgetSecretClipboardText();
}
#endif
