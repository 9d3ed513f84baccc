// Where keypane-cli takes its keys and texts from: key files (or standard input) that keep keys
// out of the command line, a prompt that does not echo, and standard input read no further than
// the cipher can accept.
#pragma once

#include <QString>

#include <optional>

namespace keypane::cli {

// What a key file holds, which sets how much of it is read: a file longer than any such key is
// refused.
enum class KeyKind { Rune, GridText };

// A key file's text, "-" meaning standard input; one trailing line break (as echo writes it) and
// a leading byte-order mark are not part of the key. "-" with a terminal on standard input asks with prompt,
// without echo. Nothing on failure, with the problem (never the key) in `problem`.
std::optional<QString> readKeyFile(const QString& path, KeyKind kind, const char* prompt, QString& problem);

// Whether standard input is a terminal, where a key can be asked for.
bool standardInputIsTerminal();

// Asks for a key on the terminal without echoing it: the prompt on standard error, the answer
// from standard input up to the line break. Nothing when no line could be read. The echo comes
// back on every way out (the end, every signal that ends the program, a stop by Ctrl+Z) and goes
// off again when a stopped run continues.
std::optional<QString> promptWithoutEcho(const char* prompt);

// How much of standard input a command can use: reading stops as soon as the rest cannot change
// the command's answer: the input is already too long to be accepted (by entries or by bytes),
// or a ciphertext has ended at an empty entry.
enum class InputUse { Text, Ciphertext };

struct StandardInput {
    enum class Status { Read, ReadError, NotUtf8 } status = Status::Read;
    QString text;
    bool cut = false; // the input is longer than the command accepts; text is then empty
};

StandardInput readStandardInput(InputUse use);

} // namespace keypane::cli
