// Keeps the keys in memory out of files and out of other processes' reach.
#pragma once

namespace keypane {

// Sets the core file size limit to 0 and, on Linux, marks the process not dumpable, so a crash or a
// signal leaves no core file with the typed keys in it and other processes of the same user cannot
// attach to it or read its memory. Call it as the first statement of main, before any key exists.
// Programs started by exec are dumpable again (the kernel resets the flag) but keep the core limit.
void hardenProcess();

} // namespace keypane
