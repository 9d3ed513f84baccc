// The whole program by keyboard alone: real key events on the window, from start to close. Each
// step is a key (or typed text) and where the focus must then be, on which tab.
#include "app/main_window.h"
#include "dialogs/clipboard.h"
#include "dialogs/message_box.h"

#include "tests/app/shown_window.h"
#include "tests/pages/page_driver.h"
#include <QApplication>
#include <QImage>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace keypane;
using namespace keypane::test;

namespace {

constexpr int kHome = 0, kEncrypt = 1, kDecrypt = 2, kTools = 3, kAbout = 4;

struct Step {
    Qt::Key key;                     // Qt::Key_unknown: type the text instead
    Qt::KeyboardModifiers modifiers; // with the key
    QString typed;
    QString focus; // object name of the focus widget after the step ("tabStrip": the strip)
    int tab;       // the tab shown after the step
};

Step key(Qt::Key key, const char* focus, int tab, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {key, modifiers, {}, QLatin1String(focus), tab};
}

Step type(const QString& text, const char* focus, int tab)
{
    return {Qt::Key_unknown, Qt::NoModifier, text, QLatin1String(focus), tab};
}

const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

// Tab through a page from its first control to its last, then back to the strip.
void tabThrough(std::vector<Step>& steps, const QStringList& order, int tab)
{
    for (const QString& name : order.mid(1))
        steps.push_back({Qt::Key_Tab, Qt::NoModifier, {}, name, tab});
    steps.push_back(key(Qt::Key_Tab, "tabStrip", tab));
}

QStringList cipherPageOrder()
{
    QStringList order = {"runeBox", "textBox", "actionButton", "resultBox"};
    for (int i = 1; i < 72; ++i)
        order << cellObjectName(i);
    order << "cellAA"
          << "clearGridButton"
          << "copyResultButton";
    return order;
}

const QStringList kToolsOrder = {"runePhrase",       "runeOffset",      "generatedRune",  "gridPhrase",
                                 "gridOffset",       "generatedGrid",   "randomRune",     "randomLength",
                                 "makeRuneButton",   "copyRuneButton",  "makeGridButton", "copyGridButton",
                                 "makeRandomButton", "copyRandomButton"};

class Keyboard : public ShownWindowTest<> {
protected:
    void run(const Step& step)
    {
        if (step.key == Qt::Key_unknown) {
            for (QChar c : step.typed) // digits and lower-case letters: the key gives the character
                QTest::keyClick(window->windowHandle(), Qt::Key(c.toUpper().unicode()), Qt::NoModifier);
        } else
            QTest::keyClick(window->windowHandle(), step.key, step.modifiers);
    }

    // The focus widget's name; a control inside a page's view counts as the view.
    QString focusName() const
    {
        QWidget* focused = QApplication::focusWidget();
        for (QWidget* w = focused; w; w = w->parentWidget()) {
            if (!w->objectName().isEmpty() && w->parentWidget() &&
                (w->parentWidget() == window->pageOfTab(kHome)))
                return w->objectName();
        }
        return focused ? focused->objectName() : QString();
    }

    void runAll(const std::vector<Step>& steps)
    {
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            SCOPED_TRACE(testing::Message()
                         << "step " << i << ": key " << QKeySequence(step.key | step.modifiers).toString()
                         << " / '" << step.typed << "'");
            run(step);
            ASSERT_EQ(focusName(), step.focus);
            ASSERT_EQ(window->tabBar()->currentIndex(), step.tab);
            ASSERT_FALSE(focusInHiddenPage());
        }
    }

    QString textAt(int tab, const char* name) const { return textOf(child(window->pageOfTab(tab), name)); }

    MessageBoxRecorder boxes;
};

} // namespace

// Encrypt, copy, decrypt, make a rune on the tools page, read the guide, close: no mouse.
TEST_F(Keyboard, EveryPageByKeyboardAlone)
{
    ASSERT_EQ(focusName(), "tabStrip");
    std::vector<Step> steps = {
        // The home page's view takes the focus in its turn; Ctrl+Tab leaves it for the next page's
        // first control.
        key(Qt::Key_Tab, "homeView", kHome),
        key(Qt::Key_Tab, "runeBox", kEncrypt, kCtrl),
        key(Qt::Key_Backtab, "tabStrip", kEncrypt, kShift),
        // Enter on the strip closes nothing; Ctrl+Tab and Ctrl+Shift+Tab switch from the strip and
        // leave the focus there.
        key(Qt::Key_Return, "tabStrip", kEncrypt),
        key(Qt::Key_Tab, "tabStrip", kDecrypt, kCtrl),
        key(Qt::Key_Backtab, "tabStrip", kEncrypt, kCtrl | kShift),
        // Encryption: rune, text, action by Space.
        key(Qt::Key_Tab, "runeBox", kEncrypt),
        type("1", "runeBox", kEncrypt),
        key(Qt::Key_Tab, "textBox", kEncrypt),
        type("a", "textBox", kEncrypt),
        key(Qt::Key_Return, "textBox", kEncrypt), // Enter ends at the page
        key(Qt::Key_Escape, "textBox", kEncrypt), // so does Escape
        key(Qt::Key_Tab, "actionButton", kEncrypt),
        key(Qt::Key_Space, "actionButton", kEncrypt),
        // Back to the strip the short way, and round the whole page the long way.
        key(Qt::Key_Backtab, "textBox", kEncrypt, kShift),
        key(Qt::Key_Backtab, "runeBox", kEncrypt, kShift),
        key(Qt::Key_Backtab, "tabStrip", kEncrypt, kShift),
        key(Qt::Key_Tab, "runeBox", kEncrypt),
    };
    tabThrough(steps, cipherPageOrder(), kEncrypt);
    const std::vector<Step> copyAndDecrypt = {
        // The copy button is the page's last control: Shift+Tab from the strip.
        key(Qt::Key_Backtab, "copyResultButton", kEncrypt, kShift),
        key(Qt::Key_Space, "copyResultButton", kEncrypt),
        // Ctrl+Tab from inside a page: the next page, at its first control.
        key(Qt::Key_Tab, "runeBox", kDecrypt, kCtrl),
        type("1", "runeBox", kDecrypt),
        key(Qt::Key_Tab, "textBox", kDecrypt),
        key(Qt::Key_V, "textBox", kDecrypt, kCtrl),
        key(Qt::Key_Tab, "actionButton", kDecrypt),
        key(Qt::Key_Space, "actionButton", kDecrypt),
        // Ctrl+PgDn from inside the page: the tools page.
        key(Qt::Key_PageDown, "runePhrase", kTools, kCtrl),
        type("a", "runePhrase", kTools),
    };
    steps.insert(steps.end(), copyAndDecrypt.begin(), copyAndDecrypt.end());
    for (const QString& name : kToolsOrder.mid(1, 8))
        steps.push_back({Qt::Key_Tab, Qt::NoModifier, {}, name, kTools});
    const std::vector<Step> rest = {
        key(Qt::Key_Space, "makeRuneButton", kTools),
        // The about page has no control: the focus goes to the strip.
        key(Qt::Key_PageDown, "tabStrip", kAbout, kCtrl),
        key(Qt::Key_Tab, "tabStrip", kAbout), // nothing to enter
        key(Qt::Key_PageUp, "tabStrip", kTools, kCtrl),
        key(Qt::Key_Tab, "runePhrase", kTools),
        // Back through the pages from inside one: each takes the focus where the user left it.
        key(Qt::Key_Backtab, "actionButton", kDecrypt, kCtrl | kShift),
        key(Qt::Key_PageUp, "copyResultButton", kEncrypt, kCtrl),
        key(Qt::Key_PageUp, "homeView", kHome, kCtrl),
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    runAll(steps);

    // The key of rune "1" on an empty grid, 7642311, plus the code of "a", 97.
    EXPECT_EQ(textAt(kEncrypt, "resultBox"), "7642408|");
    EXPECT_EQ(textAt(kDecrypt, "textBox"), "7642408|");
    EXPECT_EQ(textAt(kDecrypt, "resultBox"), "a");
    EXPECT_EQ(textAt(kTools, "generatedRune"), "97");

    // Escape on the strip closes the program.
    window->tabBar()->setFocus();
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

// The keys that switch pages go round: from the last page to the first and back.
TEST_F(Keyboard, PageKeysGoRoundFromEitherEnd)
{
    window->tabBar()->setFocus();
    runAll({
        key(Qt::Key_PageUp, "tabStrip", kAbout, kCtrl),
        key(Qt::Key_PageDown, "tabStrip", kHome, kCtrl),
        key(Qt::Key_Backtab, "tabStrip", kAbout, kCtrl | kShift),
        key(Qt::Key_Tab, "tabStrip", kHome, kCtrl),
    });
}

TEST_F(Keyboard, TabOrderOfEachPageBothWays)
{
    const struct {
        int tab;
        QStringList order;
    } pages[] = {{kEncrypt, cipherPageOrder()}, {kDecrypt, cipherPageOrder()}, {kTools, kToolsOrder}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.tab);
        window->tabBar()->setFocus();
        window->tabBar()->setCurrentIndex(page.tab);
        std::vector<Step> steps = {key(Qt::Key_Tab, page.order.front().toLatin1().constData(), page.tab)};
        tabThrough(steps, page.order, page.tab);
        for (qsizetype i = page.order.size() - 1; i >= 0; --i)
            steps.push_back({Qt::Key_Backtab, kShift, {}, page.order[i], page.tab});
        steps.push_back(key(Qt::Key_Backtab, "tabStrip", page.tab, kShift));
        runAll(steps);
    }
}

// The strip shows where keys go: it looks different with the focus than without, also when the
// focus came by a click.
TEST_F(Keyboard, TheStripDrawsItsFocusMark)
{
    QTabBar* bar = window->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    ASSERT_TRUE(bar->hasFocus());
    const QImage focused = bar->grab().toImage();
    child(window->pageOfTab(kHome), "homeView")->setFocus();
    ASSERT_FALSE(bar->hasFocus());
    const QImage unfocused = bar->grab().toImage();
    EXPECT_NE(focused, unfocused);
}
