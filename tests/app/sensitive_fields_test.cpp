// The program's fields that hold keys, plaintext or phrases that make keys: selecting text in
// them publishes nothing readable in the X selection (PRIMARY), which any X client, a middle-click
// into a web page or a clipboard manager would read; their copies are secret. Runs on X (Xvfb),
// where the selection exists; offscreen has none.
#include "app/main_window.h"
#include "dialogs/clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace keypane;

namespace {

// The field of that object name on the page of the tab with that label, shown.
QWidget* showField(MainWindow& window, const QString& tab, const char* name)
{
    // A label that no tab has clicks nothing, and the search below then runs on the page already
    // shown.
    auto* bar = window.findChild<QTabBar*>();
    for (int i = 0; bar && i < bar->count(); ++i) {
        if (bar->tabText(i) == tab)
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
    }
    // Several pages use the same object names, textBox for one, so visibility decides which field
    // is meant. The result is null if no visible field has the name, and the tests assert on that.
    for (QWidget* field : window.findChildren<QWidget*>(QLatin1String(name))) {
        if (field->isVisible())
            return field;
    }
    return nullptr;
}

void selectAllByKeys(QWidget* field)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
}

void doubleClick(QWidget* field)
{
    // A QPlainTextEdit takes its mouse events on the viewport, not on the frame around it, so the
    // click has to go there; a line edit takes them itself.
    QWidget* target =
        qobject_cast<QPlainTextEdit*>(field) ? qobject_cast<QPlainTextEdit*>(field)->viewport() : field;
    const QPoint at(10, target->height() / 2);
    QTest::mouseDClick(target, Qt::LeftButton, {}, at);
    QTest::mouseRelease(target, Qt::LeftButton, {}, at); // the double-click's own release
}

void drag(QWidget* field)
{
    auto* plain = qobject_cast<QPlainTextEdit*>(field);
    QWidget* target = plain ? plain->viewport() : field;
    // Goes from near the left edge to near the right one, close to the top. Qt's own edits put a
    // mouse selection in PRIMARY when the button is released, so the release is part of what is
    // tested.
    QTest::mousePress(target, Qt::LeftButton, {}, {2, 8});
    QTest::mouseMove(target, {target->width() - 4, 8});
    QTest::mouseRelease(target, Qt::LeftButton, {}, {target->width() - 4, 8});
}

// The field must be a QLineEdit or a QPlainTextEdit: whatever is not the first is taken for the
// second without a check.
void setText(QWidget* field, const QString& text)
{
    field->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->setText(text);
    else
        qobject_cast<QPlainTextEdit*>(field)->setPlainText(text);
}

} // namespace

TEST(SensitiveFields, SelectionsStayOutOfPrimary)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection())
        GTEST_SKIP() << "this platform has no X selection";
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QString encrypt = QStringLiteral("加密");
    const QString decrypt = QStringLiteral("解密");
    const struct {
        const char* name;
        QString tab;
        const char* field;
        QString text;
        std::function<void(QWidget*)> select;
        // Whether the selection should reach PRIMARY. The one true row is the control: it shows
        // that a published selection can be read here, without which the empty results of the
        // other rows would prove nothing.
        bool published;
    } cases[] = {
        {"Ctrl+A in the rune box", encrypt, "runeBox", "123456789", selectAllByKeys, false},
        {"double-click in a cell", decrypt, "cellAB", "12345678", doubleClick, false},
        {"Ctrl+A in a cell", decrypt, "cellAC", "12345678", selectAllByKeys, false},
        {"a drag across a cell", decrypt, "cellAD", "12345678", drag, false},
        {"Ctrl+A in the text to encrypt", encrypt, "textBox", QString::fromUtf8("明文 secret"),
         selectAllByKeys, false},
        {"a drag across the decryption result", decrypt, "resultBox", QString::fromUtf8("明文 decrypted"),
         drag, false},
        {"Ctrl+A in the ciphertext (shared freely)", decrypt, "textBox", "123|456|", selectAllByKeys, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* field = showField(window, c.tab, c.field);
        ASSERT_NE(field, nullptr);
        // Cleared for each row, or the text of an earlier selection could be taken for this one's.
        clipboard->clear(QClipboard::Selection);
        setText(field, c.text);
        c.select(field);
        // Lets the event loop run for 100 ms, so that a selection published with a short delay is
        // still seen.
        QTest::qWait(100);
        const QString primary = clipboard->text(QClipboard::Selection);
        if (c.published) {
            EXPECT_EQ(primary, c.text) << "the test cannot see the selection";
        } else {
            // Empty text alone would not do: the program could own the selection and offer it in
            // another format.
            EXPECT_FALSE(clipboard->ownsSelection());
            EXPECT_TRUE(primary.isEmpty()) << primary.toStdString();
        }
    }
}

// Plaintext and the phrases that make keys leave their fields as secret copies, as keys do.
TEST(SensitiveFields, PlaintextAndPhrasesCopySecretly)
{
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const struct {
        const char* name;
        QString tab;
        const char* field;
    } cases[] = {
        {"the text to encrypt", QStringLiteral("加密"), "textBox"},
        {"the rune's phrase", QStringLiteral("小工具"), "runePhrase"},
        {"the grid text's phrase", QStringLiteral("小工具"), "gridPhrase"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* field = showField(window, c.tab, c.field);
        ASSERT_NE(field, nullptr);
        setText(field, QString::fromUtf8("你好"));
        selectAllByKeys(field);
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->text(), QString::fromUtf8("你好"));
        // The text stays there for pasting; the extra format beside it is what marks the copy as
        // secret. Only its presence is checked, not its value.
        EXPECT_TRUE(data->hasFormat(kPasswordManagerHint));
    }
}
