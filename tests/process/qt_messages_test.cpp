// The program's one Qt message handler: held messages come out in order at the release, from
// however many threads they came; left-out remarks never; a fatal message while holding reaches
// the program's hook with what waited.
#include "process/qt_messages.h"

#include <QDebug>
#include <QLoggingCategory>
#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

using namespace keypane;

namespace {

std::mutex g_seenLock;
QStringList g_seen;

void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    const std::lock_guard guard(g_seenLock);
    g_seen.append(message);
}

QStringList takeSeen()
{
    const std::lock_guard guard(g_seenLock);
    return std::exchange(g_seen, {});
}

// Qt's own handler for these tests is the capture; the program's comes in front of it.
void installCapture()
{
    static const bool installed = [] {
        qInstallMessageHandler(capture);
        leaveOutQtMessages({QStringLiteral("a remark nobody needs")});
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

TEST(QtMessages, HeldMessagesComeOutInOrderAndRemarksNever)
{
    installCapture();
    holdQtMessages({});
    qWarning("first");
    qWarning("  a remark nobody needs\n");
    qInfo("second");
    EXPECT_TRUE(takeSeen().isEmpty()) << "held";
    releaseQtMessages();
    EXPECT_EQ(takeSeen(), QStringList({"first", "second"}));
    qWarning("after");
    qWarning("a remark nobody needs");
    EXPECT_EQ(takeSeen(), QStringList({"after"}));
}

TEST(QtMessages, MessagesFromManyThreadsAreAllHeld)
{
    installCapture();
    constexpr int kThreads = 8;
    constexpr int kEach = 2000;
    holdQtMessages({});
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i)
                qWarning("%d %d", t, i);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    releaseQtMessages();
    const QStringList seen = takeSeen();
    ASSERT_EQ(seen.size(), kThreads * kEach);
    std::vector<int> next(kThreads, 0);
    for (const QString& message : seen) {
        const QStringList parts = message.split(u' ');
        ASSERT_EQ(parts.size(), 2) << message.toStdString();
        const int t = parts[0].toInt();
        EXPECT_EQ(parts[1].toInt(), next[t]++) << "each thread's messages in their order";
    }
}

TEST(QtMessagesDeathTest, AFatalMessageWhileHoldingReachesTheHookWithWhatWaited)
{
    EXPECT_EXIT(
        {
            installCapture();
            holdQtMessages([](const QString& message, const QList<QtMessage>& held) {
                if (message == u"the end" && held.size() == 1 && held[0].text == u"before")
                    std::_Exit(7);
                std::_Exit(8);
            });
            qWarning("before");
            qFatal("the end");
        },
        ::testing::ExitedWithCode(7), "");
}
