/*
 * Checks messageBox both ways it can run: answered by a MessageBoxRecorder in scope, and as a real
 * modal QMessageBox. While a recorder lives, a call returns its prepared answer and leaves its
 * text, caption and buttons in calls(). Without one the call blocks in a nested event loop, so the
 * tests of the real box queue a timer or key press first, and that work inspects and closes the
 * box before messageBox returns.
 */
#include "dialogs/message_box.h"
#include "tests/pages/page_driver.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace keypane;

TEST(MessageBox, RecorderAnswersWithoutAModalLoop)
{
    MessageBoxRecorder recorder;
    // Applies to one box only: the first call below takes Cancel, and the second falls back to the
    // default answer, Ok until setDefaultAnswer changes it.
    recorder.answerNext(MessageResult::Cancel);
    EXPECT_EQ(messageBox(nullptr, QString::fromUtf8("确认清空象文？"),
                         QString::fromUtf8("墨 衡 签 Tavik Code"), MessageButtons::OkCancel),
              MessageResult::Cancel);
    EXPECT_EQ(messageBox(nullptr, QString::fromUtf8("复制成功")), MessageResult::Ok);
    recorder.setDefaultAnswer(MessageResult::Cancel);
    EXPECT_EQ(messageBox(nullptr, "third", {}, MessageButtons::OkCancel), MessageResult::Cancel);

    ASSERT_EQ(recorder.calls().size(), 3u);
    EXPECT_EQ(recorder.calls()[0].text, QString::fromUtf8("确认清空象文？"));
    EXPECT_EQ(recorder.calls()[0].caption, QString::fromUtf8("墨 衡 签 Tavik Code"));
    EXPECT_EQ(recorder.calls()[0].buttons, MessageButtons::OkCancel);
    // Without a caption of its own a box shows the application's name.
    EXPECT_EQ(recorder.calls()[1].caption, QCoreApplication::applicationName());
    EXPECT_FALSE(QCoreApplication::applicationName().isEmpty());
    EXPECT_EQ(recorder.calls()[1].buttons, MessageButtons::Ok);
}

TEST(MessageBox, RecordersNestAndRestoreTheOuterOne)
{
    MessageBoxRecorder outer;
    {
        // The newest recorder takes the calls. When its scope ends the outer one must be back in
        // charge, or the next messageBox would open a real box and wait for a user.
        MessageBoxRecorder inner;
        messageBox(nullptr, "inner");
        EXPECT_EQ(inner.calls().size(), 1u);
    }
    messageBox(nullptr, "outer");
    ASSERT_EQ(outer.calls().size(), 1u);
    EXPECT_EQ(outer.calls()[0].text, "outer");
}

// The real box: modal, no icon, Chinese button texts, the caption as given.
TEST(MessageBox, RealBoxShowsChineseButtonsAndNoIcon)
{
    struct Case {
        MessageButtons buttons;
        QString press;
        QStringList labels;
        MessageResult expected;
    };
    const Case cases[] = {
        {MessageButtons::Ok, QString::fromUtf8("确定"), {QString::fromUtf8("确定")}, MessageResult::Ok},
        {MessageButtons::OkCancel,
         QString::fromUtf8("取消"),
         {QString::fromUtf8("确定"), QString::fromUtf8("取消")},
         MessageResult::Cancel},
        {MessageButtons::OkCancel,
         QString::fromUtf8("确定"),
         {QString::fromUtf8("确定"), QString::fromUtf8("取消")},
         MessageResult::Ok},
    };
    for (const Case& c : cases) {
        QStringList seenLabels;
        QString seenTitle;
        // Starts as an icon the box must not have, so the NoIcon check fails if the timer never
        // read the box.
        QMessageBox::Icon seenIcon = QMessageBox::Warning;
        // Queued before messageBox blocks; the zero timer fires inside the box's own event loop,
        // while the locals it captures by reference are still alive.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seenTitle = box->windowTitle();
            seenIcon = box->icon();
            QPushButton* toPress = nullptr;
            for (QAbstractButton* b : box->buttons()) {
                seenLabels << b->text();
                if (b->text() == c.press)
                    toPress = qobject_cast<QPushButton*>(b);
            }
            ASSERT_NE(toPress, nullptr);
            toPress->click();
        });
        EXPECT_EQ(messageBox(nullptr, "text", "caption", c.buttons), c.expected);
        // Button order depends on the platform's layout, so both lists are sorted and only the set
        // of labels counts.
        seenLabels.sort();
        QStringList expectedLabels = c.labels;
        expectedLabels.sort();
        EXPECT_EQ(seenLabels, expectedLabels);
        EXPECT_EQ(seenTitle, "caption");
        EXPECT_EQ(seenIcon, QMessageBox::NoIcon);
    }
}

// Escape answers Cancel where the box has Cancel, and OK where OK is its only button; Enter answers
// OK, the box's first button (on the clear-grid confirmation among them): the key pressed on the
// real modal box, where the focus is, as the user presses it.
TEST(MessageBox, EscapeAnswersCancelOrTheOnlyOkAndEnterAnswersOk)
{
    const struct {
        const char* name;
        Qt::Key key;
        MessageButtons buttons;
        MessageResult expected;
    } cases[] = {
        {"Escape, OK only", Qt::Key_Escape, MessageButtons::Ok, MessageResult::Ok},
        {"Escape, OK and Cancel", Qt::Key_Escape, MessageButtons::OkCancel, MessageResult::Cancel},
        {"Enter, OK only", Qt::Key_Return, MessageButtons::Ok, MessageResult::Ok},
        {"Enter, OK and Cancel", Qt::Key_Return, MessageButtons::OkCancel, MessageResult::Ok},
    };
    for (const auto& c : cases) {
        // Must be armed before the call, which returns only when the box closes; what the key
        // press saw is read through the pointer afterwards.
        const auto pressed = test::pressOnNextMessageBox(c.key);
        EXPECT_EQ(messageBox(nullptr, "text", "caption", c.buttons), c.expected) << c.name;
        EXPECT_EQ(pressed->text, "text") << c.name;
        EXPECT_FALSE(pressed->stillOpen) << c.name << ": the key left the box open";
    }
}

// A box is wide enough for its caption whole beside a title bar's icon and buttons, short text or
// not: the application's name, the clear-grid confirmation's title.
TEST(MessageBox, BoxIsWideEnoughForItsCaption)
{
    // The null caption makes the box show the application's name, so the width is measured against
    // the title read from the box, not against caption.
    for (const QString& caption : {QString(), QString::fromUtf8("墨 衡 签 Tavik Code")}) {
        int width = 0;
        QString title;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            width = box->width();
            title = box->windowTitle();
            box->reject();
        });
        messageBox(nullptr, QStringLiteral("OK"), caption, MessageButtons::OkCancel);
        QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
        titleFont.setBold(true);
        const int bar = QFontMetrics(titleFont).height();
        // Allows five title-font heights for the icon and buttons: with a font 16 pixels high, the
        // title's own width plus 80.
        EXPECT_GE(width, QFontMetrics(titleFont).horizontalAdvance(title) + 5 * bar) << title.toStdString();
    }
}
