// The process is dumpable only while the browser engine starts, and only before any user input;
// the first key that reaches a widget ends that for good.
#include "process/hardening.h"
#include "process/user_input.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace keypane;

namespace {

// Whether the process was dumpable while the engine's start ran.
bool dumpableDuringStart()
{
    bool during = false;
    startBrowserEngine([&] { during = processDumpable(); });
    return during;
}

} // namespace

#ifdef __linux__
TEST(Hardening, EngineStartsDumpableOnlyBeforeTheFirstKey)
{
    hardenProcess();
    watchForUserInput(QApplication::instance());
    ASSERT_FALSE(processDumpable());

    EXPECT_TRUE(dumpableDuringStart());
    EXPECT_FALSE(processDumpable()) << "left dumpable after the start";

    QLineEdit edit;
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    EXPECT_TRUE(dumpableDuringStart()) << "showing a window is no input";
    QTest::keyClick(&edit, Qt::Key_1);
    ASSERT_EQ(edit.text(), QStringLiteral("1"));

    EXPECT_TRUE(userInputTaken());
    EXPECT_FALSE(dumpableDuringStart()) << "dumpable with a key in a field";
    EXPECT_FALSE(processDumpable());
}
#endif
