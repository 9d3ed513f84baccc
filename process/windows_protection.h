// What Windows offers in place of Linux's "not dumpable" and "no core files".
#pragma once

namespace keypane {

// Windows only. Gives the process a protected DACL that leaves the user's
// other processes only SYNCHRONIZE, PROCESS_QUERY_LIMITED_INFORMATION and PROCESS_TERMINATE: no
// reading or writing its memory, no threads started in it, no duplicating its handles, no changing
// the DACL back (an OWNER RIGHTS entry takes the owner's implicit READ_CONTROL and WRITE_DAC).
// Administrators and SYSTEM keep full access, as Windows gives them. A crash ends the process at
// once with its exception code: no Windows Error Reporting (no dump with the keys in it), no fault
// dialog, no debugger started for it. Returns false, with the reason on standard error, when the
// DACL could not be set.
bool protectWindowsProcess();

} // namespace keypane
