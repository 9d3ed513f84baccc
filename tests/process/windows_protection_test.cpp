// Another process of the same user against keypane.exe and keypane-cli.exe while they run. It opens
// them as Windows starts a program of the user without elevation: with the Administrators group
// for deny only (under wine every process is an administrator). It must get no handle that reads or
// writes their memory, starts a thread or duplicates a handle; the process's DACL read back must be
// the one the programs set. A crash ends a protected process with its exception code and starts
// no debugger or error report.
//   windows_protection_tests [GTEST OPTIONS]   the tests
//   windows_protection_tests --hold            an unprotected process that waits (the control)
//   windows_protection_tests --crash[-unprotected]  hardens itself (or not), then crashes
#include "process/hardening.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <iostream>
#include <string>

namespace {

constexpr DWORD kExceptionAccessViolation = 0xC0000005;

QString besideTest(const char* relative)
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QString::fromUtf8(relative));
}

bool underWine()
{
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

std::string sidString(PSID sid)
{
    LPSTR text = nullptr;
    if (!ConvertSidToStringSidA(sid, &text))
        return {};
    std::string result(text);
    LocalFree(text);
    return result;
}

std::string userSid()
{
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
    BYTE buffer[256];
    DWORD size = 0;
    const bool ok = GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size);
    CloseHandle(token);
    return ok ? sidString(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid) : std::string();
}

// Whether this process's token has the Administrators group enabled (always so under wine).
bool elevated()
{
    BYTE sid[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof sid;
    BOOL member = FALSE;
    return CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sid, &size) &&
           CheckTokenMembership(nullptr, sid, &member) && member;
}

// The thread acts as an unelevated process of the same user: its token's Administrators group
// counts for deny only, as in the filtered token Windows gives a user's programs under UAC.
class UnelevatedThread {
public:
    UnelevatedThread()
    {
        HANDLE token = nullptr;
        OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY | TOKEN_IMPERSONATE, &token);
        BYTE sid[SECURITY_MAX_SID_SIZE];
        DWORD size = sizeof sid;
        CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sid, &size);
        SID_AND_ATTRIBUTES administrators{sid, 0};
        HANDLE filtered = nullptr;
        m_ok = CreateRestrictedToken(token, 0, 1, &administrators, 0, nullptr, 0, nullptr, &filtered) &&
               ImpersonateLoggedOnUser(filtered);
        CloseHandle(filtered);
        CloseHandle(token);
    }
    ~UnelevatedThread() { RevertToSelf(); }
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

struct Attempt {
    bool granted;
    DWORD error;
};

Attempt openProcess(DWORD pid, DWORD rights)
{
    HANDLE handle = OpenProcess(rights, FALSE, pid);
    const Attempt attempt{handle != nullptr, handle ? 0 : GetLastError()};
    if (handle)
        CloseHandle(handle);
    return attempt;
}

std::string describe(const Attempt& attempt)
{
    return attempt.granted ? "a handle" : "refused, error " + std::to_string(attempt.error);
}

// What an unelevated process of the user may and may not open of the process.
struct Right {
    const char* name;
    DWORD rights;
    bool allowed;
};
constexpr Right kRights[] = {
    {"PROCESS_VM_READ | PROCESS_VM_WRITE", PROCESS_VM_READ | PROCESS_VM_WRITE, false},
    {"PROCESS_VM_READ", PROCESS_VM_READ, false},
    {"PROCESS_VM_OPERATION", PROCESS_VM_OPERATION, false},
    {"PROCESS_CREATE_THREAD", PROCESS_CREATE_THREAD, false},
    {"PROCESS_DUP_HANDLE", PROCESS_DUP_HANDLE, false},
    {"PROCESS_SUSPEND_RESUME", PROCESS_SUSPEND_RESUME, false},
    {"PROCESS_QUERY_INFORMATION", PROCESS_QUERY_INFORMATION, false},
    {"SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE",
     SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, true},
};

void checkProtected(const QString& name, DWORD pid)
{
    SCOPED_TRACE(name.toStdString());
    {
        UnelevatedThread unelevated;
        ASSERT_TRUE(unelevated.ok()) << "no filtered token: " << GetLastError();
        for (const Right& right : kRights) {
            const Attempt attempt = openProcess(pid, right.rights);
            std::cout << name.toStdString() << " (process " << pid << "): OpenProcess(" << right.name
                      << ") by an unelevated process of the user: " << describe(attempt) << "\n";
            EXPECT_EQ(attempt.granted, right.allowed) << right.name << ": " << describe(attempt);
            if (!right.allowed) {
                EXPECT_EQ(attempt.error, DWORD(ERROR_ACCESS_DENIED)) << right.name;
            }
        }
    }
    if (elevated()) {
        const Attempt attempt = openProcess(pid, PROCESS_VM_READ | PROCESS_VM_WRITE);
        std::cout << name.toStdString() << ": OpenProcess(PROCESS_VM_READ | PROCESS_VM_WRITE) by an elevated "
                  << "process (Administrators enabled): " << describe(attempt) << "\n";
        EXPECT_TRUE(attempt.granted) << "administrators keep full access";
    }

    // The DACL read back. Wine gives the owner READ_CONTROL whatever the OWNER RIGHTS entry says;
    // Windows honours that entry and refuses it to an unelevated owner.
    HANDLE handle = OpenProcess(READ_CONTROL, FALSE, pid);
    if (!handle && !underWine() && !elevated()) {
        EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
        return;
    }
    ASSERT_NE(handle, nullptr) << "READ_CONTROL: " << GetLastError();
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD status = GetSecurityInfo(handle, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                         nullptr, &dacl, nullptr, &descriptor);
    CloseHandle(handle);
    ASSERT_EQ(status, DWORD(ERROR_SUCCESS));
    LPSTR sddl = nullptr;
    ASSERT_TRUE(ConvertSecurityDescriptorToStringSecurityDescriptorA(
        descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &sddl, nullptr));
    const std::string readBack(sddl);
    LocalFree(sddl);
    LocalFree(descriptor);
    std::cout << name.toStdString() << ": its DACL read back: " << readBack << "\n";
    // The user and OWNER RIGHTS (OW): synchronize, query limited, terminate (0x101001); Administrators
    // (BA) and SYSTEM (SY): all (0x1fffff); nothing else. Windows marks it protected (D:P); wine
    // keeps no such flag on a process.
    const std::string entries =
        "(A;;0x101001;;;" + userSid() + ")(A;;0x101001;;;OW)(A;;0x1fffff;;;BA)(A;;0x1fffff;;;SY)";
    if (underWine())
        EXPECT_TRUE(readBack == "D:" + entries || readBack == "D:P" + entries) << readBack;
    else
        EXPECT_EQ(readBack, "D:P" + entries);
}

// Tries until the process refuses an unelevated VM_READ (its main has protected it) or the time is
// up; the process must still be running then.
bool waitUntilProtected(QProcess& process, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds && process.state() == QProcess::Running) {
        Attempt attempt;
        {
            UnelevatedThread unelevated;
            attempt = openProcess(process.processId(), PROCESS_VM_READ);
        }
        if (!attempt.granted && attempt.error == ERROR_ACCESS_DENIED)
            return true;
        QThread::msleep(20);
    }
    return false;
}

} // namespace

// The control: an unprotected process of the user opens with every right, so the refusals below
// are the programs' doing, not the token's.
TEST(WindowsProtection, AnUnprotectedProcessOpens)
{
    QProcess held;
    held.start(QCoreApplication::applicationFilePath(), {"--hold"});
    ASSERT_TRUE(held.waitForStarted());
    UnelevatedThread unelevated;
    ASSERT_TRUE(unelevated.ok());
    const Attempt attempt = openProcess(held.processId(), PROCESS_VM_READ | PROCESS_VM_WRITE);
    EXPECT_TRUE(attempt.granted) << describe(attempt);
    held.kill();
    held.waitForFinished();
}

TEST(WindowsProtection, TheWindowRefusesAnotherProcessOfTheUser)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KEYPANE_STARTUP_MARKS", "1");
    program.setProcessEnvironment(environment);
    program.start(besideTest(KEYPANE_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted());
    QByteArray marks;
    QElapsedTimer timer;
    timer.start();
    while (!marks.contains("keypane-startup window-painted") && timer.elapsed() < 120'000 &&
           program.state() == QProcess::Running) {
        program.waitForReadyRead(1000);
        marks += program.readAllStandardError();
    }
    ASSERT_TRUE(marks.contains("keypane-startup window-painted")) << marks.toStdString();
    checkProtected("keypane.exe", program.processId());
    program.kill();
    program.waitForFinished();
}

TEST(WindowsProtection, TheCommandLineToolRefusesAnotherProcessOfTheUser)
{
    QProcess tool;
    tool.start(besideTest(KEYPANE_CLI), {"encrypt", "--rune", "1"}); // waits for the text on its input
    ASSERT_TRUE(tool.waitForStarted());
    ASSERT_TRUE(waitUntilProtected(tool, 30'000)) << "keypane-cli.exe still opens for VM_READ after 30 s";
    checkProtected("keypane-cli.exe", tool.processId());
    tool.closeWriteChannel();
    EXPECT_TRUE(tool.waitForFinished(30'000));
}

// Under wine an unhandled exception starts the debugger that the AeDebug key names: wine's
// counterpart of Windows Error Reporting (by default winedbg, with wine's crash dialog). For the
// time of the test the key names stand_in_debugger.exe, which leaves a mark and lets the process end.
class StandInDebugger {
public:
    explicit StandInDebugger(const QString& mark)
    {
        m_ok = RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &m_key) ==
               ERROR_SUCCESS;
        if (!m_ok)
            return;
        for (Saved& saved : m_saved) {
            wchar_t buffer[1024];
            DWORD size = sizeof buffer;
            saved.had = RegQueryValueExW(m_key, saved.name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer),
                                         &size) == ERROR_SUCCESS;
            if (saved.had)
                saved.value = std::wstring(buffer, size / sizeof(wchar_t)).c_str();
        }
        const QString command = QStringLiteral("\"%1\" \"%2\" %ld %ld")
                                    .arg(QDir::toNativeSeparators(besideTest("stand_in_debugger.exe")),
                                         QDir::toNativeSeparators(mark));
        m_ok = set(L"Debugger", command.toStdWString()) && set(L"Auto", L"1");
    }
    ~StandInDebugger()
    {
        if (!m_key)
            return;
        for (const Saved& saved : m_saved) {
            if (saved.had)
                set(saved.name, saved.value);
            else
                RegDeleteValueW(m_key, saved.name);
        }
        RegCloseKey(m_key);
    }
    bool ok() const { return m_ok; }

private:
    static constexpr const wchar_t* kKey = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug";
    struct Saved {
        const wchar_t* name;
        std::wstring value;
        bool had;
    };
    bool set(const wchar_t* name, const std::wstring& value)
    {
        return RegSetValueExW(m_key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                              DWORD((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    }
    Saved m_saved[2] = {{L"Debugger", {}, false}, {L"Auto", {}, false}};
    HKEY m_key = nullptr;
    bool m_ok = false;
};

TEST(WindowsProtection, ACrashStartsNoDebuggerOrErrorReport)
{
    if (!underWine())
        GTEST_SKIP() << "under wine only: Windows' own error reports cannot be watched from here";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString mark = folder.filePath("debugger-started");
    StandInDebugger debugger(mark);
    ASSERT_TRUE(debugger.ok()) << "the AeDebug key could not be set";
    struct Case {
        const char* mode;
        bool debuggerStarts;
    };
    for (const Case c : {Case{"--crash-unprotected", true}, Case{"--crash", false}}) {
        SCOPED_TRACE(c.mode);
        QFile::remove(mark);
        QProcess crashing;
        crashing.start(QCoreApplication::applicationFilePath(), {c.mode});
        ASSERT_TRUE(crashing.waitForFinished(60'000));
        EXPECT_EQ(DWORD(crashing.exitCode()), kExceptionAccessViolation);
        EXPECT_EQ(QFile::exists(mark), c.debuggerStarts) << crashing.readAllStandardError().toStdString();
    }
}

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--crash")
        keypane::hardenProcess();
    if (mode == "--crash" || mode == "--crash-unprotected") {
        std::fputs("crashing now\n", stderr);
        std::fflush(stderr);
        volatile int* volatile nowhere = nullptr;
        *nowhere = 1;
        return 1;
    }
    if (mode == "--hold") {
        Sleep(60'000);
        return 0;
    }
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
