// keypane-cli: encrypts, decrypts and makes key material from the command line.
//
// Exit codes: 0 done, 1 the engine refused (its message on standard error) or the output could not
// be written, 2 usage error.
#include "cipher/cipher.h"
#include "cli/help_text.h"
#include "cli/key_input.h"
#include "keys/cipher_messages.h"
#include "keys/generators.h"
#include "keys/grid_text.h"
#include "process/hardening.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringDecoder>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif
#include <optional>

namespace {

using namespace keypane;
using namespace keypane::cli;

constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

int usageError(const QString& problem)
{
    std::fprintf(stderr, "keypane-cli: %s\n\n%s\nMore with keypane-cli --help.\n", qUtf8Printable(problem),
                 kSynopsis);
    return kExitUsage;
}

int refused(std::string_view message)
{
    // A string_view need not end in a null character, so the length goes along as the precision.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    return kExitRefused;
}

// True for an empty text as well: parseGrid relies on that for empty cells and runRandomRune for a
// missing LENGTH, while --offset tests for empty itself. Only ASCII digits pass, so an accepted
// text has one byte per digit once converted. A 0 passes in a rune too and goes on to the engine.
bool isDigits(const QString& text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The grid text read as the grid paste into AA reads it (keys/grid_text.h), so that a text is one
// key here and in keypane. A text that the paste would cut (a character other than a digit, AA over 8
// digits, a cell over what a cell holds, more than 72 pieces) is refused rather than read as another
// key. An error names the fault, never the key itself.
std::optional<KeyGrid> parseGrid(const QString& gridText, QString& problem)
{
    const std::u16string text = gridText.toStdU16String();
    const GridFill fill = fillGridFrom(text, 0);
    if (fill.surplus) {
        problem = QStringLiteral("--grid has %1 pieces; the grid has 72 cells")
                      .arg(splitGridText(text, text.size()).size());
        return std::nullopt;
    }
    std::array<std::string, KeyGrid::kCellCount> cells;
    for (std::size_t i = 0; i < fill.pieces.size(); ++i) {
        const int index = static_cast<int>(i);
        const QString piece = QStringView(fill.pieces[i]).toString();
        const QString where = QStringLiteral("--grid piece %1 (cell %2)")
                                  .arg(i + 1)
                                  .arg(QString::fromStdString(KeyGrid::cellName(index)));
        if (!isDigits(piece)) {
            problem = QStringLiteral("%1 holds a character other than the digits 0-9").arg(where);
            return std::nullopt;
        }
        if (fill.cells[i].size() != fill.pieces[i].size()) {
            problem = QStringLiteral("%1 has %2 digits; keypane's key grid holds at most %3 there")
                          .arg(where)
                          .arg(piece.size())
                          .arg(KeyGrid::maxCellLength(index));
            return std::nullopt;
        }
        cells[i] = fill.cells[i];
    }
    return KeyGrid(cells);
}

// Why writing standard output first failed; 0 while it has not.
int g_outputErrno = 0;

// Every result, help and version text goes out through here.
void writeOut(std::string_view bytes)
{
    // Only the first failure's errno is kept, because later calls may overwrite it. A full write
    // here proves little: the bytes may still sit in the stdio buffer, and their loss then shows
    // in finishOutput.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() && g_outputErrno == 0)
        g_outputErrno = errno;
}

// Output is only done when it has reached its destination: a full disk or a closed pipe is a
// failure (SIGPIPE is ignored, so a closed pipe comes back as EPIPE instead of ending the program).
int finishOutput(int exitCode)
{
    // The flush pushes out what is still buffered, so a failure that fwrite could not see is
    // caught before the exit code is settled.
    if (std::fflush(stdout) != 0 && g_outputErrno == 0)
        g_outputErrno = errno;
    // The stream's error flag also catches a failed write that left errno at 0; the message then
    // falls back to EIO. Lost output replaces whatever exit code the run had.
    if (g_outputErrno == 0 && !std::ferror(stdout))
        return exitCode;
    std::fprintf(stderr, "keypane-cli: cannot write the output: %s\n",
                 std::strerror(g_outputErrno != 0 ? g_outputErrno : EIO));
    return kExitRefused;
}

// The rune: from --rune, --rune-file or, on a terminal, a prompt that does not echo.
std::optional<QString> takeRune(const QCommandLineParser& parser, const QString& command, int& exitCode)
{
    // Doubles as the failure flag: each branch below either yields a rune or sets this, and one
    // test at the end turns it into the usage error.
    QString problem;
    QString source; // where the rune came from, for messages that must not show the rune
    std::optional<QString> rune;
    if (parser.isSet(QStringLiteral("rune-file"))) {
        source = QStringLiteral("--rune-file");
        rune = readKeyFile(parser.value(QStringLiteral("rune-file")), KeyKind::Rune,
                           "Rune (not shown): ", problem);
    } else if (parser.isSet(QStringLiteral("rune"))) {
        source = QStringLiteral("--rune");
        rune = parser.value(QStringLiteral("rune"));
    } else if (standardInputIsTerminal()) {
        // The prompt comes only when no rune option is given. With a pipe or file on standard
        // input the command fails instead, so the text's first line is never taken for the rune.
        source = QStringLiteral("the typed rune");
        rune = promptWithoutEcho("Rune (not shown): ");
        if (!rune)
            problem = QStringLiteral("no rune was typed");
    } else {
        problem = QStringLiteral("%1 needs --rune-file FILE (or --rune RUNE)").arg(command);
    }
    // Without a rune the problem is already set, and the test for one keeps that message from
    // being replaced.
    if (rune && !isDigits(*rune))
        problem = QStringLiteral("%1 holds a character other than the digits 1-9").arg(source);
    if (!problem.isEmpty()) {
        exitCode = usageError(problem);
        return std::nullopt;
    }
    return rune;
}

// Leaving out both grid options is no error: the parser's value for an unset option is an empty
// text, which parseGrid turns into a grid of empty cells. On failure the result is empty and
// exitCode is set.
std::optional<KeyGrid> takeGrid(const QCommandLineParser& parser, int& exitCode)
{
    QString problem;
    std::optional<QString> gridText = parser.value(QStringLiteral("grid"));
    if (parser.isSet(QStringLiteral("grid-file")))
        gridText = readKeyFile(parser.value(QStringLiteral("grid-file")), KeyKind::GridText,
                               "Grid text (not shown): ", problem);
    std::optional<KeyGrid> grid;
    // Skipped when the file could not be read, so the reading problem survives. Either failure
    // leaves the grid unset with its reason in problem.
    if (gridText)
        grid = parseGrid(*gridText, problem);
    if (!grid)
        exitCode = usageError(problem);
    return grid;
}

int runCipher(const QString& command, const QCommandLineParser& parser)
{
    const bool encrypt = command == u"encrypt";
    const bool textGiven = parser.isSet(QStringLiteral("text"));
    int stdinUsers = textGiven ? 0 : 1;
    for (const char* option : {"rune-file", "grid-file"})
        stdinUsers +=
            parser.isSet(QString::fromLatin1(option)) && parser.value(QString::fromLatin1(option)) == u"-";
    if (stdinUsers > 1)
        return usageError(
            QStringLiteral("standard input can give only one of the rune, the grid and the text"));
    for (const auto& [key, file] : {std::pair{"rune", "rune-file"}, std::pair{"grid", "grid-file"}}) {
        if (parser.isSet(QString::fromLatin1(key)) && parser.isSet(QString::fromLatin1(file)))
            return usageError(
                QStringLiteral("give --%1 or --%2, not both").arg(QLatin1String(key), QLatin1String(file)));
    }

    int exitCode = 0;
    const std::optional<QString> rune = takeRune(parser, command, exitCode);
    if (!rune)
        return exitCode;
    const std::optional<KeyGrid> grid = takeGrid(parser, exitCode);
    if (!grid)
        return exitCode;

    QString input;
    if (textGiven) {
        input = parser.value(QStringLiteral("text"));
    } else {
        const StandardInput fromStdin = readStandardInput(encrypt ? InputUse::Text : InputUse::Ciphertext);
        if (fromStdin.status == StandardInput::Status::ReadError)
            return refused(std::string("keypane-cli: cannot read standard input: ") + std::strerror(errno));
        if (fromStdin.cut)
            return refused(encrypt ? messageText(EncryptStatus::TextTooLong)
                                   : messageText(DecryptStatus::CiphertextTooLong));
        if (fromStdin.status == StandardInput::Status::NotUtf8)
            return usageError(QStringLiteral("standard input is not valid UTF-8"));
        input = fromStdin.text;
    }

    const std::string runeText = rune->toStdString();
    if (encrypt) {
        const std::u16string text = input.toStdU16String();
        const EncryptResult result = encryptText(runeText, text, *grid);
        if (result.status != EncryptStatus::Done)
            return refused(messageText(result.status));
        writeOut(result.text);
        writeOut("\n");
        return 0;
    }
    const DecryptResult result = decryptText(runeText, input.toStdString(), *grid);
    if (result.status != DecryptStatus::Done)
        return refused(messageText(result.status));
    // As a view of its code units: Qt's conversions from UTF-16 would take a leading U+FEFF (or
    // U+FFFE) for a byte-order mark.
    writeOut(QStringView(result.text).toUtf8().toStdString());
    return 0;
}

// Prints a generation's notes on standard error and its result on standard output.
int report(const Generation& g)
{
    // Notes are printed before the status is looked at, because a refusal has no other message.
    // They do not affect the exit code: a result that was made with notes still exits 0.
    for (GeneratorNote note : g.notes)
        if (note != GeneratorNote::Done)
            std::fprintf(stderr, "%s\n", qUtf8Printable(generatorMessage(note)));
    if (g.status != GenerationStatus::Made)
        return kExitRefused;
    writeOut(g.text.toUtf8().toStdString());
    writeOut("\n");
    return 0;
}

int runPhraseGenerator(const QString& command, const QCommandLineParser& parser, const QStringList& arguments)
{
    // A phrase of several words has to be quoted; unquoted words arrive as separate arguments and
    // are refused, not joined.
    if (arguments.size() != 1)
        return usageError(QStringLiteral("%1 takes one PHRASE").arg(command));
    // Asking isSet separates a missing option, which means 0, from an empty --offset=, which is
    // refused below.
    const QString offset =
        parser.isSet(QStringLiteral("offset")) ? parser.value(QStringLiteral("offset")) : QStringLiteral("0");
    // Five digits at most is the same as 99999 at most, so no conversion is needed. Leading zeros
    // pass, as in 00007; a sign does not. The generators receive the offset as text.
    if (offset.isEmpty() || offset.size() > 5 || !isDigits(offset))
        return usageError(QStringLiteral("--offset takes a number from 0 to 99999"));
    // Line breaks count as CR LF, as the tools page hands its phrase fields to the generators.
    const QString phrase = withCrLfLineBreaks(arguments.first());
    return report(command == u"rune" ? makeRune(phrase, offset) : makeGridText(phrase, offset));
}

int runRandomRune(const QStringList& arguments)
{
    if (arguments.size() > 1)
        return usageError(QStringLiteral("random-rune takes at most one LENGTH"));
    // No LENGTH becomes an empty text, which passes the digit test and goes to makeRandomRune as
    // it is. The range is not checked here either; the generation's status decides.
    const QString length = arguments.isEmpty() ? QString() : arguments.first();
    if (!isDigits(length))
        return usageError(QStringLiteral("LENGTH is a number of digits"));
    return report(makeRandomRune(length));
}

// A run without standard output open would lose its result; a missing standard input or error
// would let the next file opened take its place.
bool standardStreamsOpen()
{
    for (int fd : {0, 1, 2}) {
#ifdef _WIN32
        if (_get_osfhandle(fd) == -1)
#else
        if (fcntl(fd, F_GETFD) == -1)
#endif
            return false;
    }
    return true;
}

// The arguments as the commands take them, verbatim: a leading U+FEFF stays part of a text, as in
// the window (Qt's own conversion of the arguments drops it). On Unix they are UTF-8: an argument
// that is not is reported by its number (counted from 1) in `bad`, since Qt would turn its bytes
// into U+FFFD and a text or key would become another without a word. On Windows they come as
// UTF-16 from the system.
std::optional<QStringList> commandLineArguments(int argc, char* argv[], int& bad)
{
#ifdef _WIN32
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    Q_UNUSED(bad);
    return QCoreApplication::arguments();
#else
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        arguments << decoder(QByteArrayView(argv[i]));
        if (decoder.hasError() && i > 0) {
            bad = i;
            return std::nullopt;
        }
    }
    return arguments;
#endif
}

int run(int argc, char* argv[])
{
#ifdef _WIN32
    // Texts and messages go out byte for byte in UTF-8, without line-break translation.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("keypane-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KEYPANE_VERSION));

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({
        {QStringLiteral("rune"), QString(), QStringLiteral("RUNE")},
        {QStringLiteral("grid"), QString(), QStringLiteral("GRIDTEXT")},
        {QStringLiteral("rune-file"), QString(), QStringLiteral("FILE")},
        {QStringLiteral("grid-file"), QString(), QStringLiteral("FILE")},
        {QStringLiteral("text"), QString(), QStringLiteral("TEXT")},
        {QStringLiteral("offset"), QString(), QStringLiteral("N")},
        {QStringLiteral("help"), QString()},
        {QStringLiteral("version"), QString()},
    });
    int bad = 0;
    const std::optional<QStringList> commandLine = commandLineArguments(argc, argv, bad);
    if (!commandLine)
        return usageError(QStringLiteral("argument %1 is not valid UTF-8").arg(bad));
    if (!parser.parse(*commandLine))
        return usageError(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        writeOut(kSynopsis);
        writeOut(kDetails);
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        writeOut("keypane-cli " KEYPANE_VERSION "\n");
        return 0;
    }

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usageError(QStringLiteral("no command given"));
    const QString command = positional.first();
    const QStringList arguments = positional.mid(1);
    const bool cipher = command == u"encrypt" || command == u"decrypt";
    const bool phrase = command == u"rune" || command == u"grid-text";
    if (!cipher && !phrase && command != u"random-rune")
        return usageError(QStringLiteral(
            "unknown command; the commands are encrypt, decrypt, rune, grid-text and random-rune"));
    for (const char* option : {"rune", "grid", "rune-file", "grid-file", "text", "offset"}) {
        const bool allowed =
            cipher ? std::string_view(option) != "offset" : phrase && std::string_view(option) == "offset";
        if (!allowed && parser.isSet(QString::fromLatin1(option)))
            return usageError(QStringLiteral("%1 takes no --%2").arg(command, QString::fromLatin1(option)));
    }
    if (cipher) {
        if (!arguments.isEmpty())
            return usageError(QStringLiteral("%1 takes no further arguments").arg(command));
        return runCipher(command, parser);
    }
    if (phrase)
        return runPhraseGenerator(command, parser, arguments);
    return runRandomRune(arguments);
}

} // namespace

int main(int argc, char* argv[])
{
    keypane::hardenProcess(); // before any key exists: no core file, no other process reads our memory
#ifndef _WIN32
    std::signal(SIGPIPE, SIG_IGN); // a closed output is reported and exits 1, as every other lost output
#endif
    // Has to precede run, which may open key files: a file opened while descriptor 1 is closed
    // could get that number and receive the results.
    if (!standardStreamsOpen()) {
        // Whatever of standard error is left says why; nothing is done.
        static const char message[] = "keypane-cli: standard input, output or error is closed\n";
        (void)!write(2, message, sizeof message - 1);
        return kExitRefused;
    }
    // By now run has returned and its results may be only in the stdio buffer; finishOutput
    // flushes them and has the last word on the exit code.
    return finishOutput(run(argc, argv));
}
