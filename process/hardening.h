// Keeps the keys in memory out of files and out of other processes' reach.
#pragma once

#include <functional>

namespace keypane {

// Sets the core file size limit to 0 and, on Linux, marks the process not dumpable, so a crash or a
// signal leaves no core file with the typed keys in it and other processes of the same user cannot
// attach to it or read its memory. Call it as the first statement of main, before any key exists.
// Programs started by exec are dumpable again (the kernel resets the flag) but keep the core limit.
void hardenProcess();

// Runs start, which starts the browser engine, with the process dumpable for that moment only, as
// long as no user input has reached the program (see noteUserInput); not dumpable again after.
//
// Why: the engine's sandbox launches its zygote into new user, pid and network namespaces, and the
// zygote, still a copy of this process before its exec, must write its own user-id map. The kernel
// gives the /proc files of a copy of a non-dumpable process to root, so the write fails and the
// engine falls back to its seccomp filter alone, renderers in this process's namespaces. Once
// started, the engine forks every renderer from that zygote and needs this process no more.
// After user input (a key may be in memory) the process stays not dumpable and the engine starts
// with its seccomp filter only. Returns whether the process was dumpable during start.
bool startBrowserEngine(const std::function<void()>& start);

// Records that user input (a key, a click, a drop, an input method's text) has reached the program.
void noteUserInput();
bool userInputTaken();

// Whether the process is dumpable now (Linux), false elsewhere.
bool processDumpable();

} // namespace keypane
