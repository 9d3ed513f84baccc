// The key prompt on a Windows console: the console API in place of the terminal's echo flag.
#pragma once

#include <QString>

#include <optional>

namespace keypane::cli {

// Whether standard input is a console window (not a file, pipe or the NUL device).
bool standardInputIsConsole();

// Shows the prompt on standard error and reads one line from the console with its echo off; the
// console gets its echo back afterwards, on Ctrl+C and Ctrl+Break too. Nothing when no line came.
std::optional<QString> readConsoleLineWithoutEcho(const char* prompt);

} // namespace keypane::cli
