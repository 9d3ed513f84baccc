#include "cli/key_input.h"

#include "cipher/cipher.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#ifdef _WIN32
#include "cli/windows_console.h"
#include <io.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace keypane::cli {

namespace {

// Anything longer is no key: a rune has at most 990 digits, and a grid text's longest cells are
// those a grid paste fills (every cell but AA), each followed by its "-".
constexpr qint64 kMaxRuneFileBytes = 64 * 1024;
constexpr qint64 kMaxGridFileBytes =
    KeyGrid::maxCellLength(0) + qint64(KeyGrid::kCellCount - 1) * (KeyGrid::kMaxPastedCellLength + 1) + 2;

// The most bytes of standard input a command reads; more is refused, whatever follows. A text of
// at most MaxCharacterCount UTF-16 units is at most three UTF-8 bytes a unit. Every entry the
// cipher writes is at most 12 bytes ("-2147483648|"); a ciphertext gets room for line breaks and
// spaces around each entry as well.
constexpr std::size_t kMaxTextBytes = 3 * kMaxCharacterCount;
constexpr std::size_t kMaxCiphertextBytes = 32 * kMaxCharacterCount;

// Reads a ciphertext's entries as the cipher does ("%d|" each; reading ends at an empty one), so
// that reading can stop as soon as the rest cannot change the answer.
class EntryCounter {
public:
    enum class Verdict { More, TooLong, Ended };

    // Feeds the next bytes. Ended: the ciphertext ended at an empty entry, whose "|" is the last
    // of the first `used` bytes; the cipher reads nothing after it.
    Verdict feed(const char* data, std::size_t size, std::size_t& used)
    {
        for (std::size_t i = 0; i < size; ++i) {
            if (data[i] != '|') {
                m_inEntry = true;
                continue;
            }
            if (!m_inEntry) {
                used = i + 1;
                return Verdict::Ended;
            }
            m_inEntry = false;
            if (++m_entries > kMaxCharacterCount)
                return Verdict::TooLong;
        }
        used = size;
        return Verdict::More;
    }

private:
    int m_entries = 0;
    bool m_inEntry = false;
};

// One read of standard input: what has arrived, at most size bytes; 0 at the end, -1 on failure.
long readStandardInputChunk(char* buffer, unsigned size)
{
#ifdef _WIN32
    return _read(0, buffer, size);
#else
    return static_cast<long>(::read(STDIN_FILENO, buffer, size));
#endif
}

void dropOneTrailingLineBreak(QByteArray& bytes)
{
    if (bytes.endsWith("\r\n"))
        bytes.chop(2);
    else if (bytes.endsWith('\n'))
        bytes.chop(1);
}

#ifndef _WIN32
// The prompt's state, for the signal handler below.
termios g_savedTerminal;
termios g_quietTerminal;
volatile std::sig_atomic_t g_terminalChanged = 0;
const char* g_prompt = "";

// The signals whose default action ends the program or stops it: all but those it cannot catch
// and those it ignores by default. Each is caught at the prompt (unless ignored when the prompt
// starts: nohup, or SIGPIPE, which keypane-cli ignores).
bool endsOrStops(int signal)
{
    switch (signal) {
    case SIGKILL:
    case SIGSTOP:
    case SIGCHLD:
    case SIGCONT:
    case SIGURG:
    case SIGWINCH:
        return false;
    default:
        return true;
    }
}

extern "C" void onSignalAtPrompt(int signal);

void setSignalAction(int signal, void (*handler)(int), struct sigaction* previous = nullptr)
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigfillset(&action.sa_mask); // one at a time: the terminal is put back once
    sigaction(signal, &action, previous);
}

// The terminal gets its echo back on every way out of the prompt. The signal then takes its
// default course at once: the program ends, or stops; once continued (fg), the echo goes off
// again and the prompt shows anew (the terminal dropped the half-typed line when it sent Ctrl+Z).
extern "C" void onSignalAtPrompt(int signal)
{
    const int savedErrno = errno;
    if (g_terminalChanged)
        tcsetattr(STDIN_FILENO, TCSANOW, &g_savedTerminal);
    setSignalAction(signal, SIG_DFL);
    sigset_t just;
    sigemptyset(&just);
    sigaddset(&just, signal);
    sigprocmask(SIG_UNBLOCK, &just, nullptr);
    raise(signal);
    // Continued after a stop.
    sigprocmask(SIG_BLOCK, &just, nullptr);
    setSignalAction(signal, onSignalAtPrompt);
    if (g_terminalChanged)
        tcsetattr(STDIN_FILENO, TCSANOW, &g_quietTerminal);
    (void)!write(STDERR_FILENO, g_prompt, std::strlen(g_prompt));
    errno = savedErrno;
}
#endif

} // namespace

std::optional<QString> readKeyFile(const QString& path, KeyKind kind, const char* prompt, QString& problem)
{
    const qint64 maxBytes = kind == KeyKind::Rune ? kMaxRuneFileBytes : kMaxGridFileBytes;
    if (path == u"-" && standardInputIsTerminal()) {
        std::optional<QString> typed = promptWithoutEcho(prompt);
        if (!typed)
            problem = QStringLiteral("nothing was typed");
        return typed;
    }
    QFile file;
    const bool opened = path == u"-" ? file.open(stdin, QIODevice::ReadOnly)
                                     : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened) {
        problem = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        problem = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    if (bytes.size() > maxBytes) {
        problem = QStringLiteral("%1 is longer than any key").arg(path);
        return std::nullopt;
    }
    dropOneTrailingLineBreak(bytes);
    // A byte-order mark at the start, as some editors write one, is not part of the key either: no
    // key holds anything but digits and "-".
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError()) {
        problem = QStringLiteral("%1 is not valid UTF-8").arg(path);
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
    g_quietTerminal = g_savedTerminal;
    g_quietTerminal.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    g_quietTerminal.c_lflag |= ECHONL; // the line break still shows, so the next output starts on a new line
    g_prompt = prompt;
    // Every signal that would end or stop the program (SIGUSR1, SIGALRM and the real-time signals
    // too, which no terminal sends but any process of the user may) gives the echo back first.
    struct sigaction previous[NSIG] = {};
    bool caught[NSIG] = {};
    for (int signal = 1; signal < NSIG; ++signal) {
        if (!endsOrStops(signal) || sigaction(signal, nullptr, &previous[signal]) != 0 ||
            previous[signal].sa_handler == SIG_IGN)
            continue;
        setSignalAction(signal, onSignalAtPrompt);
        caught[signal] = true;
    }
    // The echo goes off before the prompt shows: nothing typed after the prompt is ever shown.
    g_terminalChanged = tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_quietTerminal) == 0;
    std::fputs(prompt, stderr);
    std::fflush(stderr);

    // Byte by byte from the descriptor: nothing past the line break is taken from the input.
    std::string line;
    bool gotLine = false;
    for (;;) {
        char c;
        const auto got = ::read(STDIN_FILENO, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            gotLine = !line.empty();
            break;
        }
        if (c == '\n') {
            gotLine = true;
            break;
        }
        line.push_back(c);
    }

    if (g_terminalChanged)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_savedTerminal);
    g_terminalChanged = 0;
    for (int signal = 1; signal < NSIG; ++signal) {
        if (caught[signal])
            sigaction(signal, &previous[signal], nullptr);
    }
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
    const std::size_t maxBytes = use == InputUse::Text ? kMaxTextBytes : kMaxCiphertextBytes;
    char chunk[64 * 1024];
    // Plain reads, which return what has arrived, so that a decision can come before the input ends.
    for (;;) {
        const long got = readStandardInputChunk(chunk, static_cast<unsigned>(sizeof chunk));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            input.status = StandardInput::Status::ReadError;
            break;
        }
        if (got == 0)
            break;
        std::size_t used = static_cast<std::size_t>(got);
        auto verdict = EntryCounter::Verdict::More;
        if (use == InputUse::Ciphertext)
            verdict = entries.feed(chunk, used, used);
        if (verdict == EntryCounter::Verdict::TooLong || bytes.size() + used > maxBytes) {
            input.cut = true;
            break;
        }
        bytes.append(chunk, used);
        if (verdict == EntryCounter::Verdict::Ended)
            break; // what follows cannot change the answer
    }
    std::fill(std::begin(chunk), std::end(chunk), '\0');
    if (input.status == StandardInput::Status::Read && !input.cut) {
        // Verbatim: a leading U+FEFF is part of the text, as the window takes it.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        input.text = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
        if (decoder.hasError())
            input.status = StandardInput::Status::NotUtf8;
    }
    std::fill(bytes.begin(), bytes.end(), '\0');
    return input;
}

} // namespace keypane::cli
