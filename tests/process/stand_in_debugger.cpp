// Started by wine in place of its debugger while windows_protection_tests crashes a process on
// purpose (the AeDebug key names it, with the process id and an event for %ld %ld): leaves a mark,
// then lets the crashed process go on to its end. Started with wine's own environment, it needs
// no DLL beside the system's (linked statically).
//   stand_in_debugger MARK PID EVENT
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4)
        return 2;
    const HANDLE mark =
        CreateFileW(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (mark != INVALID_HANDLE_VALUE)
        CloseHandle(mark);
    const auto event = reinterpret_cast<HANDLE>(std::wcstoull(argv[3], nullptr, 10));
    SetEvent(event);
    CloseHandle(event);
    return mark != INVALID_HANDLE_VALUE ? 0 : 1;
}
