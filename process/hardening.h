// Keeps the keys in memory out of files and out of other processes' reach.
#pragma once

#include <functional>

namespace keypane {

// Sets the core file size limit to 0 and, on Linux, marks the process not dumpable, so a crash or a
// signal leaves no core file with the typed keys in it and other processes of the same user cannot
// attach to it or read its memory. Call it as the first statement of main, before any key exists.
// Programs started by exec are dumpable again (the kernel resets the flag) but keep the core limit.
// What the system refuses is said on standard error; the program goes on.
void hardenProcess();

// Runs start, which starts the browser engine. The process itself stays not dumpable throughout.
//
// Why there is anything to do: the engine's sandbox clones its zygote into new user, pid and network
// namespaces, and that copy of this process, before its exec, must write its own user-id map. The
// kernel gives the /proc files of a non-dumpable process to root, so the write would fail and the
// engine would fall back to its seccomp filter alone, renderers in this process's namespaces. So
// while start runs, and only before any user input (see noteUserInput), a copy cloned into a new
// user namespace turns dumpable itself, at the moment it opens those files (engine_clone.cpp): it
// holds this memory as it was before the program handled any input, has closed the program's files
// (its display connection among them), and its exec replaces it moments later. Once started, the
// engine forks every renderer from its zygote and needs this process no more.
// After user input, copies stay not dumpable and the engine starts with its seccomp filter only.
// Returns whether copies were allowed to turn dumpable. When they were, the engine's sandbox is on,
// and yet no copy reached its id-map files through the program's open64() (the engine started them
// some other way, or this executable has not the program's clone()), standard error says so: the
// renderers then run without namespaces of their own.
bool startBrowserEngine(const std::function<void()>& start);

// How many copies the program's clone() and open64() let turn dumpable at their id-map files so far
// (see startBrowserEngine); set by engine_clone.cpp where the executable has those functions.
void setEngineCloneWatch(int (*copiesTurnedDumpable)());

// Whether the user turned the browser engine's sandbox off (QTWEBENGINE_DISABLE_SANDBOX, or
// --no-sandbox in QTWEBENGINE_CHROMIUM_FLAGS or on the command line); the program never does.
bool browserSandboxTurnedOff();

// Whether a copy of this process cloned now into a new user namespace may mark itself dumpable: the
// browser engine is starting and no user input has reached the program. Asked by clone().
bool cloneMayTurnDumpable();

// Records that user input (a key, a click, a drop, an input method's text) has reached the program.
void noteUserInput();
bool userInputTaken();

// Whether the process is dumpable now (Linux), false elsewhere.
bool processDumpable();

} // namespace keypane
