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
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <ostream>
#include <sched.h>
#include <signal.h>
#include <stddef.h>
#include <string>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace keypane;

#ifdef __linux__
#ifdef KEYPANE_TEST_ENGINE_CLONE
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
#endif // KEYPANE_TEST_ENGINE_CLONE

// What is left to read from a file, which is closed then.
static std::string readToEnd(int fd)
{
    std::string read;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        read.append(buffer, std::size_t(got));
    close(fd);
    return read;
}

// What a call writes to standard error.
static std::string standardErrorOf(const std::function<void()>& call)
{
    int ends[2];
    if (pipe2(ends, O_NONBLOCK) != 0)
        return "(no pipe)";
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(ends[1], STDERR_FILENO);
    call();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    close(ends[1]);
    return readToEnd(ends[0]);
}

// Where the system refuses (here a seccomp filter in a child process), the program says so.
TEST(Hardening, RefusalsAreSaid)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // prlimit64, setrlimit and prctl fail with EPERM from now on.
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_prlimit64, 3, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_setrlimit, 2, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_prctl, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
        };
        const sock_fprog program{sizeof filter / sizeof filter[0], filter};
        if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
            prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            _exit(2);
        dup2(ends[1], STDERR_FILENO);
        hardenProcess();
        _exit(0);
    }
    close(ends[1]);
    const std::string said = readToEnd(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "filter not installed";
    EXPECT_NE(said.find("core files stay on (setrlimit refused): Operation not permitted"), std::string::npos)
        << said;
    EXPECT_NE(said.find("PR_SET_DUMPABLE refused): Operation not permitted"), std::string::npos) << said;
    EXPECT_EQ(standardErrorOf(hardenProcess), "") << "nothing refused here";
}

#ifdef KEYPANE_TEST_ENGINE_CLONE
// An engine start that no copy passed through (the engine changed how it starts them) is said on
// standard error; a start through the program's clone() and open64() is not. The user's own sandbox
// switch is off for these starts.
TEST(Hardening, AnEngineStartPastTheProgramsCloneIsSaid)
{
    const QByteArray disabled = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    ASSERT_FALSE(userInputTaken()) << "runs before the test that types";
    if (!cloneACopy(CLONE_NEWUSER).made)
        GTEST_SKIP() << "no user namespaces here";
    const std::string passed = standardErrorOf([] { startBrowserEngine([] { cloneACopy(CLONE_NEWUSER); }); });
    const std::string past = standardErrorOf([] { startBrowserEngine([] { cloneACopy(0); }); });
    if (!disabled.isNull())
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", disabled);
    EXPECT_EQ(passed, "");
    EXPECT_NE(past.find("sandbox started without namespaces of its own"), std::string::npos) << past;
}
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

#endif // KEYPANE_TEST_ENGINE_CLONE
#endif
