// What marking a field sensitive does to it: input-method hints for keys only, secret copies for
// both kinds (checked on the clipboard, where the copy key puts the field's selection).
#include "dialogs/clipboard.h"
#include "dialogs/plain_edit.h"
#include "dialogs/sensitive_input.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

using namespace keypane;

TEST(SensitiveInput, KeysHideFromInputMethodsAndBothKindsCopySecretly)
{
    const Qt::InputMethodHints keyHints = Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
    const struct {
        const char* name;
        // When false, markSensitive is not called and the row's sensitivity plays no part.
        bool marked;
        Sensitivity sensitivity;
        bool hints;
        bool secret;
    } cases[] = {
        {"key", true, Sensitivity::Key, true, true},
        {"secret text typed through input methods", true, Sensitivity::Text, false, true},
        {"unmarked", false, Sensitivity::Key, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlainEdit edit;
        if (c.marked)
            markSensitive(&edit, c.sensitivity);
        EXPECT_EQ(isSensitive(&edit), c.marked);
        // Both bits must be set to count as hinted; a field with just one of them gives false.
        EXPECT_EQ((edit.inputMethodHints() & keyHints) == keyHints, c.hints);
        // Holds for every row: marking a field, even as a key, must not ask input methods for
        // digits only.
        EXPECT_EQ(edit.inputMethodHints() & Qt::ImhDigitsOnly, Qt::ImhNone);

        // The copy goes through real key presses, so the field needs the focus, and Ctrl+A must
        // select 9876 before Ctrl+C.
        edit.show();
        edit.setFocus();
        QTest::keyClicks(&edit, QStringLiteral("9876"));
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->text(), QStringLiteral("9876"));
        // The plain text is on the clipboard in each case; a secret copy differs by carrying this
        // extra format.
        EXPECT_EQ(data->hasFormat(kPasswordManagerHint), c.secret);
    }
}

TEST(SensitiveInput, AWidgetInsideAMarkedOneIsSensitive)
{
    QWidget outer;
    auto* inner = new QWidget(&outer);
    markSensitive(&outer, Sensitivity::Text);
    // Only outer was marked; inner answers true through its parent.
    EXPECT_TRUE(isSensitive(inner));
    EXPECT_FALSE(isSensitive(nullptr));
}
