#include "cli/key_input.h"

#include "cipher/cipher.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#ifdef _WIN32
#include "cli/windows_console.h"
#include <io.h>
#define STDIN_FILENO 0
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace keypane::cli {

namespace {

// A rune has at most 990 digits and a grid text 72 cells; anything this long is no key.
constexpr qint64 kMaxKeyFileBytes = 64 * 1024;

// Encryption refuses more than MaxCharacterCount UTF-16 units. A UTF-8 byte sequence yields at
// least one unit per three bytes, and a cut may leave up to three bytes of an unfinished
// character undecoded, so this many bytes always decode to more units than are accepted.
constexpr std::size_t kTextByteCap = 3 * (kMaxCharacterCount + 1) + 3;

// Counts ciphertext entries as the cipher reads them ("%d|" each; reading ends at an empty one),
// so that reading can stop at the first entry past the limit.
class EntryCounter {
public:
    // True once the ciphertext is known to be too long.
    bool feed(const char* data, std::size_t size)
    {
        for (std::size_t i = 0; i < size && !m_ended; ++i) {
            if (data[i] != '|') {
                m_inEntry = true;
                continue;
            }
            if (!m_inEntry) {
                m_ended = true; // an empty entry: the cipher reads nothing after it
                break;
            }
            m_inEntry = false;
            if (++m_entries > kMaxCharacterCount)
                return true;
        }
        return false;
    }

private:
    int m_entries = 0;
    bool m_inEntry = false;
    bool m_ended = false;
};

void dropOneTrailingLineBreak(QByteArray& bytes)
{
    if (bytes.endsWith("\r\n"))
        bytes.chop(2);
    else if (bytes.endsWith('\n'))
        bytes.chop(1);
}

#ifndef _WIN32
termios g_savedTerminal;
volatile std::sig_atomic_t g_terminalChanged = 0;

// Ctrl+C at the prompt: the terminal gets its echo back before the program ends.
extern "C" void restoreTerminalAndExit(int signal)
{
    if (g_terminalChanged)
        tcsetattr(STDIN_FILENO, TCSANOW, &g_savedTerminal);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
#endif

} // namespace

std::optional<QString> readKeyFile(const QString& path, QString& problem)
{
    QFile file;
    const bool opened = path == u"-" ? file.open(stdin, QIODevice::ReadOnly) : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened) {
        problem = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    QByteArray bytes = file.read(kMaxKeyFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        problem = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    if (bytes.size() > kMaxKeyFileBytes) {
        problem = QStringLiteral("%1 is longer than any key").arg(path);
        return std::nullopt;
    }
    dropOneTrailingLineBreak(bytes);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError()) {
        problem = QStringLiteral("%1 is not UTF-8 text").arg(path);
        return std::nullopt;
    }
    bytes.fill('\0');
    return text;
}

bool standardInputIsTerminal()
{
#ifdef _WIN32
    return standardInputIsConsole();
#else
    return isatty(STDIN_FILENO) == 1;
#endif
}

std::optional<QString> promptWithoutEcho(const char* prompt)
{
#ifdef _WIN32
    return readConsoleLineWithoutEcho(prompt);
#else
    if (tcgetattr(STDIN_FILENO, &g_savedTerminal) != 0)
        return std::nullopt;
    termios quiet = g_savedTerminal;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    quiet.c_lflag |= ECHONL; // the line break still shows, so the next output starts on a new line
    const auto previousInt = std::signal(SIGINT, restoreTerminalAndExit);
    const auto previousTerm = std::signal(SIGTERM, restoreTerminalAndExit);
    std::fputs(prompt, stderr);
    std::fflush(stderr);
    g_terminalChanged = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;

    std::string line;
    int c;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n')
        line.push_back(static_cast<char>(c));
    const bool gotLine = c == '\n' || !line.empty();

    if (g_terminalChanged)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_savedTerminal);
    g_terminalChanged = 0;
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    clearerr(stdin); // Ctrl+D ends the answer, not the text that may follow
    if (!gotLine)
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    QString answer = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    std::fill(line.begin(), line.end(), '\0');
    return answer;
#endif
}

StandardInput readStandardInput(InputUse use)
{
    StandardInput input;
    std::string bytes;
    EntryCounter entries;
    char chunk[64 * 1024];
    // Plain reads, which return what has arrived, so that a decision can come before the input ends.
    for (;;) {
#ifdef _WIN32
        const auto got = _read(STDIN_FILENO, chunk, static_cast<unsigned>(sizeof chunk));
#else
        const auto got = read(STDIN_FILENO, chunk, static_cast<unsigned>(sizeof chunk));
#endif
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            input.status = StandardInput::Status::ReadError;
            return input;
        }
        if (got == 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(got));
        const bool tooLong = use == InputUse::Text ? bytes.size() >= kTextByteCap
                                                   : entries.feed(chunk, static_cast<std::size_t>(got));
        if (tooLong) {
            input.cut = true;
            break;
        }
    }
    // A cut text may end inside a character: decode what is whole and leave the rest.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           input.cut ? QStringDecoder::Flag::Default : QStringDecoder::Flag::Stateless);
    input.text = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (decoder.hasError())
        input.status = StandardInput::Status::NotUtf8;
    return input;
}

} // namespace keypane::cli
