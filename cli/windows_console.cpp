/*
 * Reads one line from the console with its echo off, and tells whether standard input is a console
 * at all. The console's earlier mode is kept in file-level variables, because both the reading
 * function and the Ctrl+C handler, which Windows runs on a thread of its own, may have to put it
 * back. Whichever of them swaps the flag from 1 to 0 does it, and the other leaves the mode alone.
 * That state is shared by the whole process, so two prompts must not run at once.
 */
#include "cli/windows_console.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace keypane::cli {

namespace {

HANDLE g_consoleInput = INVALID_HANDLE_VALUE;
DWORD g_savedMode = 0;
volatile LONG g_modeChanged = 0;

// Ctrl+C or Ctrl+Break at the prompt: the echo comes back, then the default handler ends the program.
BOOL WINAPI restoreEchoOnBreak(DWORD)
{
    if (InterlockedExchange(&g_modeChanged, 0) != 0)
        SetConsoleMode(g_consoleInput, g_savedMode);
    return FALSE;
}

} // namespace

bool standardInputIsConsole()
{
    DWORD mode = 0;
    // The call fails for a file or a pipe; the mode it reads is not used.
    return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

std::optional<QString> readConsoleLineWithoutEcho(const char* prompt)
{
    g_consoleInput = GetStdHandle(STD_INPUT_HANDLE);
    if (!GetConsoleMode(g_consoleInput, &g_savedMode))
        return std::nullopt;
    SetConsoleCtrlHandler(restoreEchoOnBreak, TRUE);
    std::fputs(prompt, stderr);
    std::fflush(stderr);
    // Line input makes the read wait for Enter, and processed input turns Ctrl+C into a signal for
    // the handler instead of a character in the line.
    const DWORD quiet =
        (g_savedMode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT)) | ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT;
    if (SetConsoleMode(g_consoleInput, quiet))
        InterlockedExchange(&g_modeChanged, 1);

    // UTF-16 from the console itself: the key does not pass through the console's code page.
    std::wstring line;
    bool gotLine = false;
    wchar_t chunk[256];
    for (;;) {
        DWORD got = 0;
        if (!ReadConsoleW(g_consoleInput, chunk, static_cast<DWORD>(std::size(chunk)), &got, nullptr) ||
            got == 0)
            break;
        // A line longer than 256 units arrives in several chunks, so they are joined until one
        // brings the newline.
        line.append(chunk, got);
        std::fill(std::begin(chunk), std::end(chunk), L'\0');
        const auto end = line.find(L'\n');
        if (end != std::wstring::npos) {
            std::fill(line.begin() + static_cast<std::ptrdiff_t>(end), line.end(), L'\0');
            line.resize(end);
            gotLine = true;
            break;
        }
    }

    if (InterlockedExchange(&g_modeChanged, 0) != 0)
        SetConsoleMode(g_consoleInput, g_savedMode);
    SetConsoleCtrlHandler(restoreEchoOnBreak, FALSE);
    std::fputs("\n", stderr); // the line break the echo did not show
    if (!gotLine && line.empty())
        return std::nullopt;
    // Enter alone arrives as "\r\n": the cut at the newline leaves "\r", and dropping that gives
    // an empty answer, not nullopt.
    if (!line.empty() && line.back() == L'\r')
        line.pop_back();
    QString answer = QString::fromWCharArray(line.data(), static_cast<qsizetype>(line.size()));
    std::fill(line.begin(), line.end(), L'\0');
    return answer;
}

} // namespace keypane::cli
