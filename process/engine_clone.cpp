// The program's own clone() and open64(). The executable exports them, so every library of the
// process calls them in place of the C library's, the browser engine's sandbox too.
//
// A copy cloned into a new user namespace while startBrowserEngine allows it is marked, in its own
// memory only. It turns dumpable when it opens its setgroups or user-id map file, which it must write
// before its exec (or, for the engine's check of namespaces, its exit), and which the kernel gives to
// root while a process is not dumpable. By then the engine has closed the files the copy does not
// pass on; the copy closes its close-on-exec files itself first, as its exec would (the display
// connection among them), so that a process that attaches to it gets neither the program's memory
// (the copy's is from before any input) nor its connections. This process is never made dumpable.
// Every other call goes straight to the C library. What the copies did is kept where this process
// reads it too (a shared page), so that an engine start they did not pass through is reported.
#include "process/hardening.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdarg>
#include <cstring>

namespace {

using CloneFunction = int (*)(int (*)(void*), void*, int, void*, ...);
using OpenFunction = int (*)(const char*, int, ...);

template <typename Function> Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Looked up at its first call: libraries open files before the program's own initialisers run.
OpenFunction libraryOpen()
{
    static const auto function = next<OpenFunction>("open64");
    return function;
}

// Set in a marked copy only (its memory is its own); the copy has one thread.
bool g_markedCopy = false;
bool g_copyDumpable = false;

// How many marked copies turned dumpable, counted by the copies as they open their id-map files, in
// memory this process shares with them (made here before the first marked clone).
int* g_copiesTurnedDumpable = nullptr;

int copiesTurnedDumpable()
{
    return g_copiesTurnedDumpable ? __atomic_load_n(g_copiesTurnedDumpable, __ATOMIC_SEQ_CST) : 0;
}

// The program's start-up reads the count through this, once the executable has these functions.
const bool g_watched = (keypane::setEngineCloneWatch(&copiesTurnedDumpable), true);

struct ChildStart {
    int (*function)(void*);
    void* argument;
};

// Runs in the copy, on the stack its caller gave it. The ChildStart lies in the caller's frame, which
// the copy holds too (no CLONE_VM): read it before anything else.
int startMarked(void* start)
{
    const ChildStart child = *static_cast<const ChildStart*>(start);
    g_markedCopy = true;
    return child.function(child.argument);
}

bool isIdMapFile(const char* path)
{
    for (const char* file : {"/proc/self/setgroups", "/proc/self/uid_map", "/proc/self/gid_map"}) {
        if (std::strcmp(path, file) == 0)
            return true;
    }
    return false;
}

// Closes every close-on-exec file of the copy. No allocation: the copy may be between clone and exec.
void closeCloseOnExecFiles()
{
    const int dir =
        static_cast<int>(syscall(SYS_openat, AT_FDCWD, "/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir < 0)
        return;
    alignas(8) char buffer[4096];
    for (;;) {
        const long size = syscall(SYS_getdents64, dir, buffer, sizeof buffer);
        if (size <= 0)
            break;
        for (long at = 0; at < size;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            at += entry->d_reclen;
            int fd = 0;
            const char* digit = entry->d_name;
            for (; *digit >= '0' && *digit <= '9'; ++digit)
                fd = fd * 10 + (*digit - '0');
            if (*digit != '\0' || digit == entry->d_name || fd == dir)
                continue;
            const int flags = fcntl(fd, F_GETFD);
            if (flags >= 0 && (flags & FD_CLOEXEC))
                close(fd);
        }
    }
    close(dir);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int clone(int (*function)(void*), void* stack, int flags,
                                                            void* argument, ...)
{
    // The optional arguments come in this order, each only when a flag names it or one after it:
    // read only those the caller passed, and pass them on alike.
    const int needed = (flags & (CLONE_CHILD_SETTID | CLONE_CHILD_CLEARTID)) ? 3
                       : (flags & CLONE_SETTLS)                              ? 2
                       : (flags & (CLONE_PARENT_SETTID | CLONE_PIDFD))       ? 1
                                                                             : 0;
    void* optional[3] = {nullptr, nullptr, nullptr};
    va_list rest;
    va_start(rest, argument);
    for (int i = 0; i < needed; ++i)
        optional[i] = va_arg(rest, void*);
    va_end(rest);
    static const auto libraryClone = next<CloneFunction>("clone");
    if (!(flags & CLONE_NEWUSER) || (flags & CLONE_VM) || !keypane::cloneMayTurnDumpable())
        return libraryClone(function, stack, flags, argument, optional[0], optional[1], optional[2]);
    libraryOpen(); // looked up here: the copy must not take the dynamic loader's locks
    if (!g_copiesTurnedDumpable) {
        void* page = mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (page != MAP_FAILED)
            g_copiesTurnedDumpable = static_cast<int*>(page);
    }
    ChildStart start{function, argument};
    return libraryClone(&startMarked, stack, flags, &start, optional[0], optional[1], optional[2]);
}

extern "C" __attribute__((visibility("default"))) int open64(const char* path, int flags, ...)
{
    mode_t mode = 0;
    // As the C library reads it: a mode comes with O_CREAT, or with the whole of O_TMPFILE.
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list rest;
        va_start(rest, flags);
        mode = va_arg(rest, mode_t);
        va_end(rest);
    }
    if (g_markedCopy && !g_copyDumpable && isIdMapFile(path)) {
        closeCloseOnExecFiles();
        prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
        g_copyDumpable = true;
        if (g_copiesTurnedDumpable)
            __atomic_add_fetch(g_copiesTurnedDumpable, 1, __ATOMIC_SEQ_CST);
    }
    return libraryOpen()(path, flags, mode);
}
