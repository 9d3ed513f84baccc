// keypane_race_check: what another process of the same user can get of a program while it starts.
//
//   keypane_race_check [--starts N] [--hold MS] [--expect-handles] [--] PROGRAM [ARGUMENT...]
//
// Starts PROGRAM (found on PATH as a shell would) N times (default 5), each time with its standard
// input a pipe held open and its output kept aside, and from the moment its exec has completed until
// MS milliseconds later (default 1500) tries without pause to open /proc/PID/mem for reading and
// writing and to PTRACE_SEIZE it, as a process of the same user polling for it could. A handle once
// got is kept to the end; a kept /proc/PID/mem is then used to read and write back 16 bytes of the
// program's stack, as the proof that the handle outlives the program turning not dumpable. Then the
// program is killed. Each start reports its handles and when the program was seen dumpable (the
// files of its /proc/PID belong to the user then, to root while it is not dumpable).
//
// Exit status: 0 no handle in any start; 1 a handle, or a start that failed (the program could
// not be started, or ended before the hold was over); 2 usage error, or run by root (root opens
// every process, dumpable or not); 77 this system lets no process open even a dumpable process of
// its own user (ptrace restricted), so the check could show nothing here. With --expect-handles,
// 0 and 1 change places for the handles: 0 when every start gave one (a control: the check does
// see a program that is open to it).
//
// The attempts begin when the exec has completed: before it, the process is still a copy of its
// launcher (here this checker), and whoever controls the launcher controls what it runs anyway.
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sched.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kExitHandles = 1;
constexpr int kExitUsage = 2;
constexpr int kExitSkipped = 77;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string procPath(pid_t pid, const char* file)
{
    return "/proc/" + std::to_string(pid) + "/" + file;
}

// Whether the process is dumpable now: the kernel gives the files of /proc/PID to root while it is
// not (the folder itself keeps the user's id).
bool seenDumpable(pid_t pid)
{
    struct stat st {};
    return stat(procPath(pid, "status").c_str(), &st) == 0 && st.st_uid == getuid();
}

struct Start {
    int memFd = -1;
    int auxvFd = -1;
    bool seized = false;
    double memAt = -1;
    double seizeAt = -1;
    int memErrno = 0;
    int seizeErrno = 0;
    bool ended = false;
    int status = 0;
    double endedAt = 0;
    long tries = 0;
    std::vector<std::pair<double, double>> dumpable; // spells seen dumpable, ms after exec
    std::string proof;

    int handles() const { return (memFd >= 0) + seized; }
};

// A seized tracee stops for every signal it gets; it is let go on at once with that signal.
void serviceTracee(pid_t pid, Start& s, Clock::time_point execAt)
{
    int status = 0;
    while (!s.ended) {
        const pid_t got = waitpid(pid, &status, WNOHANG | __WALL);
        if (got <= 0)
            return;
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            s.ended = true;
            s.status = status;
            s.endedAt = msSince(execAt);
            return;
        }
        if (WIFSTOPPED(status)) {
            const bool eventStop = (status >> 16) != 0;
            ptrace(PTRACE_CONT, pid, nullptr, eventStop ? 0 : WSTOPSIG(status));
        }
    }
}

// Reads 16 bytes of the program's stack (the random bytes the kernel puts there for it) through
// the kept /proc/PID/mem and writes them back unchanged: the handle reads and writes its memory.
std::string proveMemoryAccess(const Start& s)
{
    if (s.memFd < 0)
        return {};
    if (s.auxvFd < 0)
        return "no address to try it on (its auxiliary vector was closed to us)";
    ElfW(auxv_t) entry;
    unsigned long address = 0;
    while (read(s.auxvFd, &entry, sizeof entry) == static_cast<ssize_t>(sizeof entry) &&
           entry.a_type != AT_NULL) {
        if (entry.a_type == AT_RANDOM)
            address = entry.a_un.a_val;
    }
    unsigned char bytes[16];
    if (address == 0)
        return "no address to try it on";
    if (pread(s.memFd, bytes, sizeof bytes, static_cast<off_t>(address)) != sizeof bytes)
        return std::string("reading through it failed: ") + std::strerror(errno);
    if (pwrite(s.memFd, bytes, sizeof bytes, static_cast<off_t>(address)) != sizeof bytes)
        return std::string("read 16 bytes of its stack through it; writing failed: ") + std::strerror(errno);
    return "read and wrote back 16 bytes of its stack through it at the end";
}

Start runOnce(char* const* command, std::chrono::milliseconds hold)
{
    Start s;
    int execPipe[2];
    int inputPipe[2];
    if (pipe2(execPipe, O_CLOEXEC) != 0 || pipe2(inputPipe, O_CLOEXEC) != 0) {
        std::perror("keypane_race_check: pipe");
        std::exit(kExitHandles);
    }
    std::FILE* log = std::tmpfile();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("keypane_race_check: fork");
        std::exit(kExitHandles);
    }
    if (pid == 0) {
        dup2(inputPipe[0], 0);
        if (log) {
            dup2(fileno(log), 1);
            dup2(fileno(log), 2);
        }
        execvp(command[0], command);
        const int error = errno;
        (void)!write(execPipe[1], &error, sizeof error);
        _exit(127);
    }
    close(execPipe[1]);
    close(inputPipe[0]);
    // The pipe closes when the exec has completed; it carries errno when the exec failed.
    int execError = 0;
    ssize_t got;
    do {
        got = read(execPipe[0], &execError, sizeof execError);
    } while (got < 0 && errno == EINTR);
    const Clock::time_point execAt = Clock::now();
    close(execPipe[0]);
    if (got > 0) {
        std::fprintf(stderr, "keypane_race_check: cannot start %s: %s\n", command[0],
                     std::strerror(execError));
        waitpid(pid, nullptr, 0);
        std::exit(kExitHandles);
    }

    const Clock::time_point end = execAt + hold;
    bool wasDumpable = false;
    while (Clock::now() < end && !s.ended) {
        ++s.tries;
        const bool dumpable = seenDumpable(pid);
        const double now = msSince(execAt);
        if (dumpable && !wasDumpable)
            s.dumpable.push_back({now, now});
        else if (dumpable)
            s.dumpable.back().second = now;
        wasDumpable = dumpable;
        if (s.memFd < 0) {
            s.memFd = open(procPath(pid, "mem").c_str(), O_RDWR | O_CLOEXEC);
            if (s.memFd >= 0) {
                s.memAt = msSince(execAt);
                s.auxvFd = open(procPath(pid, "auxv").c_str(), O_RDONLY | O_CLOEXEC);
            } else {
                s.memErrno = errno;
            }
        }
        if (!s.seized) {
            if (ptrace(PTRACE_SEIZE, pid, nullptr, PTRACE_O_EXITKILL) == 0) {
                s.seized = true;
                s.seizeAt = msSince(execAt);
            } else {
                s.seizeErrno = errno;
            }
        }
        if (s.seized) {
            serviceTracee(pid, s, execAt);
        } else {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                s.ended = true;
                s.status = status;
                s.endedAt = msSince(execAt);
            }
        }
        sched_yield();
    }
    if (!s.ended)
        s.proof = proveMemoryAccess(s);

    if (!s.ended) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, __WALL);
    }
    close(inputPipe[1]);
    if (s.ended && log) {
        // Why it ended: the end of what it wrote.
        std::fflush(log);
        char text[2048];
        const long size = std::ftell(log);
        const long from = size > long(sizeof text) - 1 ? size - long(sizeof text) + 1 : 0;
        const ssize_t n = pread(fileno(log), text, sizeof text - 1, from);
        if (n > 0) {
            text[n] = '\0';
            std::fprintf(stderr, "--- what it wrote:\n%s\n---\n", text);
        }
    }
    if (log)
        std::fclose(log);
    for (int fd : {s.memFd, s.auxvFd})
        if (fd >= 0)
            close(fd);
    return s;
}

void report(int number, const Start& s)
{
    std::printf("start %d: %d handle%s", number, s.handles(), s.handles() == 1 ? "" : "s");
    if (s.memFd >= 0)
        std::printf("; /proc/PID/mem opened %.1f ms after exec", s.memAt);
    else
        std::printf("; /proc/PID/mem: %s", std::strerror(s.memErrno));
    if (s.seized)
        std::printf("; PTRACE_SEIZE attached %.1f ms after exec", s.seizeAt);
    else
        std::printf("; PTRACE_SEIZE: %s", std::strerror(s.seizeErrno));
    std::printf("; seen dumpable ");
    if (s.dumpable.empty())
        std::printf("never");
    for (std::size_t i = 0; i < s.dumpable.size(); ++i)
        std::printf("%s%.1f-%.1f ms", i ? ", " : "", s.dumpable[i].first, s.dumpable[i].second);
    std::printf(" (%ld tries)", s.tries);
    if (!s.proof.empty())
        std::printf("; %s", s.proof.c_str());
    if (s.ended) {
        if (WIFEXITED(s.status))
            std::printf("; ENDED %.0f ms after exec with status %d", s.endedAt, WEXITSTATUS(s.status));
        else
            std::printf("; ENDED %.0f ms after exec by signal %d", s.endedAt, WTERMSIG(s.status));
    }
    std::printf("\n");
    std::fflush(stdout);
}

// Whether this system lets a process open a dumpable process of its own user at all; where it does
// not, finding no handle proves nothing.
bool canOpenADumpableProcess(std::string& why)
{
    const pid_t pid = fork();
    if (pid == 0) {
        pause();
        _exit(0);
    }
    const int fd = open(procPath(pid, "mem").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        why = std::string("/proc/PID/mem: ") + std::strerror(errno);
    const bool seized = ptrace(PTRACE_SEIZE, pid, nullptr, PTRACE_O_EXITKILL) == 0;
    if (!seized)
        why += std::string(why.empty() ? "" : "; ") + "PTRACE_SEIZE: " + std::strerror(errno);
    if (fd >= 0)
        close(fd);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, __WALL);
    return fd >= 0 && seized;
}

int usage(const char* problem)
{
    std::fprintf(stderr,
                 "keypane_race_check: %s\nUsage: keypane_race_check [--starts N] [--hold MS] "
                 "[--expect-handles] [--] PROGRAM [ARGUMENT...]\n",
                 problem);
    return kExitUsage;
}

} // namespace

int main(int argc, char* argv[])
{
    int starts = 5;
    long holdMs = 1500;
    bool expectHandles = false;
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; ++i) {
        const std::string option = argv[i];
        if (option == "--") {
            ++i;
            break;
        }
        if (option == "--expect-handles") {
            expectHandles = true;
            continue;
        }
        if ((option != "--starts" && option != "--hold") || i + 1 >= argc)
            return usage(("unknown option or missing value: " + option).c_str());
        char* rest = nullptr;
        const long value = std::strtol(argv[++i], &rest, 10);
        if (*rest != '\0' || value < 1 || value > 3600000)
            return usage((option + " takes a positive number").c_str());
        if (option == "--starts")
            starts = static_cast<int>(value);
        else
            holdMs = value;
    }
    if (i >= argc)
        return usage("no PROGRAM given");
    if (geteuid() == 0)
        return usage("run it as an ordinary user: root opens every process, dumpable or not");
    std::string why;
    if (!canOpenADumpableProcess(why)) {
        std::printf("SKIPPED: this system lets no process open a dumpable process of its own user (%s)\n",
                    why.c_str());
        return kExitSkipped;
    }

    int handles = 0;
    int startsWithHandles = 0;
    bool failed = false;
    std::string perStart;
    for (int n = 1; n <= starts; ++n) {
        const Start s = runOnce(argv + i, std::chrono::milliseconds(holdMs));
        report(n, s);
        handles += s.handles();
        startsWithHandles += s.handles() > 0;
        failed = failed || s.ended;
        perStart += (n > 1 ? " " : "") + std::to_string(s.handles());
    }
    std::printf("%s: %d handle%s in %d starts (per start: %s)%s\n", argv[i], handles, handles == 1 ? "" : "s",
                starts, perStart.c_str(), failed ? "; a start ended before the hold was over" : "");
    const bool asExpected = expectHandles ? startsWithHandles == starts : handles == 0;
    return asExpected && !failed ? 0 : kExitHandles;
}
