// The process is never dumpable, and the browser engine's start does not change that. While the
// engine starts, and only before any user input, a copy of the process cloned into a new user
// namespace turns dumpable when it opens its id-map files (the engine's sandbox needs that to write
// them), having closed the program's close-on-exec files first; the first key that reaches a widget
// ends that for good.
#include "process/hardening.h"
#include "process/user_input.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#ifdef __linux__
#include <dlfcn.h>
#include <fcntl.h>
#include <ostream>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace keypane;

#ifdef __linux__
namespace {

using Clone = int (*)(int (*)(void*), void*, int, void*, ...);
using Open = int (*)(const char*, int, ...);

// What a copy finds after it has opened its setgroups file, as the engine's sandbox's copies do.
struct Copy {
    bool made = false;
    bool dumpable = false;
    bool keptCloseOnExecFile = false;
    bool keptOtherFile = false;
    bool operator==(const Copy&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Copy& c)
{
    return out << "made " << c.made << " dumpable " << c.dumpable << " kept close-on-exec file "
               << c.keptCloseOnExecFile << " kept other file " << c.keptOtherFile;
}
const Copy kNotDumpable{true, false, true, true};
const Copy kDumpableWithoutTheProgramsFiles{true, true, false, true};

Open g_sharedOpen = nullptr;
int g_closeOnExecFile = -1;
int g_otherFile = -1;

int reportFromCopy(void*)
{
    const int setgroups = g_sharedOpen("/proc/self/setgroups", O_WRONLY);
    if (setgroups >= 0)
        close(setgroups);
    int report = 8;
    if (prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 1)
        report |= 1;
    if (fcntl(g_closeOnExecFile, F_GETFD) >= 0)
        report |= 2;
    if (fcntl(g_otherFile, F_GETFD) >= 0)
        report |= 4;
    _exit(report);
}

// Clones a copy with these flags through the clone() and open64() every library of the process gets
// (the engine's sandbox calls them so).
Copy cloneACopy(int flags)
{
    const auto sharedClone = reinterpret_cast<Clone>(dlsym(RTLD_DEFAULT, "clone"));
    g_sharedOpen = reinterpret_cast<Open>(dlsym(RTLD_DEFAULT, "open64"));
    int closeOnExec[2], other[2];
    if (pipe2(closeOnExec, O_CLOEXEC) != 0 || pipe(other) != 0)
        return {};
    g_closeOnExecFile = closeOnExec[0];
    g_otherFile = other[0];
    alignas(16) static char stack[64 * 1024];
    const int pid = sharedClone(&reportFromCopy, stack + sizeof stack, flags | SIGCHLD, nullptr);
    int status = 0;
    if (pid > 0)
        waitpid(pid, &status, 0);
    for (int fd : {closeOnExec[0], closeOnExec[1], other[0], other[1]})
        close(fd);
    if (pid <= 0 || !WIFEXITED(status) || !(WEXITSTATUS(status) & 8))
        return {};
    const int report = WEXITSTATUS(status);
    return {true, bool(report & 1), bool(report & 2), bool(report & 4)};
}

struct DuringStart {
    bool allowed = false;        // what startBrowserEngine returned
    bool processDumpable = true; // this process, while the engine started
    Copy newUserNamespace;
    Copy plainCopy;
};

DuringStart startTheEngine()
{
    DuringStart seen;
    seen.allowed = startBrowserEngine([&] {
        seen.processDumpable = processDumpable();
        seen.newUserNamespace = cloneACopy(CLONE_NEWUSER);
        seen.plainCopy = cloneACopy(0);
    });
    return seen;
}

} // namespace

TEST(Hardening, OnlyACopyInANewUserNamespaceTurnsDumpableAndOnlyBeforeTheFirstKey)
{
    hardenProcess();
    watchForUserInput(QApplication::instance());
    ASSERT_FALSE(processDumpable());
    const Copy outside = cloneACopy(CLONE_NEWUSER);
    if (!outside.made)
        GTEST_SKIP() << "no user namespaces here";
    EXPECT_EQ(outside, kNotDumpable) << "outside the engine's start";

    QLineEdit edit;
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit)); // showing a window is no input
    DuringStart before = startTheEngine();
    EXPECT_TRUE(before.allowed);
    EXPECT_FALSE(before.processDumpable);
    EXPECT_EQ(before.newUserNamespace, kDumpableWithoutTheProgramsFiles);
    EXPECT_EQ(before.plainCopy, kNotDumpable);
    EXPECT_FALSE(processDumpable());

    QTest::keyClick(&edit, Qt::Key_1);
    ASSERT_EQ(edit.text(), QStringLiteral("1"));
    EXPECT_TRUE(userInputTaken());
    DuringStart after = startTheEngine();
    EXPECT_FALSE(after.allowed);
    EXPECT_FALSE(after.processDumpable);
    EXPECT_EQ(after.newUserNamespace, kNotDumpable) << "a copy with a key in it";
    EXPECT_FALSE(processDumpable());
}
#endif
