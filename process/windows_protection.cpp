#include "process/windows_protection.h"

#include <windows.h>

#include <aclapi.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace keypane {

namespace {

// From werapi.h, which does not compile in mingw-w64 10: the function (kernel32) and its flag.
extern "C" HRESULT WINAPI WerSetFlags(DWORD flags);
constexpr DWORD kWerNoHeap = 1; // WER_FAULT_REPORTING_FLAG_NOHEAP

constexpr DWORD kUserRights = SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE;

std::vector<BYTE> wellKnownSid(WELL_KNOWN_SID_TYPE type)
{
    DWORD size = SECURITY_MAX_SID_SIZE;
    std::vector<BYTE> sid(size);
    if (!CreateWellKnownSid(type, nullptr, sid.data(), &size))
        return {};
    sid.resize(size);
    return sid;
}

std::vector<BYTE> tokenUserSid()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    std::vector<BYTE> sid;
    if (size && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
        const PSID user = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
        const BYTE* bytes = static_cast<const BYTE*>(user);
        sid.assign(bytes, bytes + GetLengthSid(user));
    }
    CloseHandle(token);
    return sid;
}

DWORD setProcessDacl()
{
    struct Entry {
        std::vector<BYTE> sid;
        DWORD rights;
    };
    const Entry entries[] = {
        {tokenUserSid(), kUserRights},
        {wellKnownSid(WinCreatorOwnerRightsSid), kUserRights},
        {wellKnownSid(WinBuiltinAdministratorsSid), PROCESS_ALL_ACCESS},
        {wellKnownSid(WinLocalSystemSid), PROCESS_ALL_ACCESS},
    };
    DWORD size = sizeof(ACL);
    for (const Entry& entry : entries) {
        if (entry.sid.empty())
            return GetLastError() ? GetLastError() : ERROR_INVALID_SID;
        size += sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + entry.sid.size();
    }
    std::vector<BYTE> buffer(size);
    auto* acl = reinterpret_cast<PACL>(buffer.data());
    if (!InitializeAcl(acl, size, ACL_REVISION))
        return GetLastError();
    for (const Entry& entry : entries) {
        if (!AddAccessAllowedAce(acl, ACL_REVISION, entry.rights, const_cast<BYTE*>(entry.sid.data())))
            return GetLastError();
    }
    // Protected: no entry inherited from anywhere joins these.
    return SetSecurityInfo(GetCurrentProcess(), SE_KERNEL_OBJECT,
                           DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr,
                           acl, nullptr);
}

LONG WINAPI endAtOnce(EXCEPTION_POINTERS* exception)
{
    TerminateProcess(GetCurrentProcess(), exception->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

} // namespace

bool protectWindowsProcess()
{
    const DWORD status = setProcessDacl();
    if (status != ERROR_SUCCESS)
        std::fprintf(stderr, "keypane: the process's access rules could not be set (error %lu)\n", status);

    // Crashes: Windows Error Reporting is never started (SEM_NOGPFAULTERRORBOX), and the filter ends
    // the process before anything else could look at it (wine, which ignores the error mode, starts
    // its debugger otherwise). A report Windows makes all the same (a fail-fast) leaves out the heap.
    // The C runtime's abort message goes to standard error, not into a message box.
    SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(endAtOnce);
    WerSetFlags(kWerNoHeap);
    _set_error_mode(_OUT_TO_STDERR);
    return status == ERROR_SUCCESS;
}

} // namespace keypane
