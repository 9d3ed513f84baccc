// keypane-cli: encrypts, decrypts and makes key material from the command line.
//
// Exit codes: 0 done, 1 the engine refused (its message on standard error), 2 usage error.
#include "cipher/cipher.h"
#include "pages/tools/generators.h"
#include "process/hardening.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringDecoder>

#include <cstdio>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif
#include <iostream>
#include <iterator>
#include <optional>

namespace {

using namespace keypane;

constexpr int ExitRefused = 1;
constexpr int ExitUsage = 2;

const char* const Synopsis = R"(Usage:
  keypane-cli encrypt --rune RUNE [--grid GRIDTEXT] [--text TEXT]
  keypane-cli decrypt --rune RUNE [--grid GRIDTEXT] [--text CIPHERTEXT]
  keypane-cli rune [--offset N] PHRASE
  keypane-cli grid-text [--offset N] PHRASE
  keypane-cli random-rune [LENGTH]
  keypane-cli --help | --version
)";

const char* const Details = R"(
The key has two parts:
  RUNE      1 to 990 of the digits 1 to 9.
  GRIDTEXT  the key grid's 72 cells (AA, AB, ... AH, BA, ... IH) as digits separated by
            single "-": pieces fill the cells from AA onward, an empty piece is an empty
            cell, missing cells are empty; at most 72 pieces. Use --grid=-5 when the
            first cell is empty.

encrypt reads TEXT (or, without --text, standard input as UTF-8, verbatim) and prints
the ciphertext, one "%d|" entry per UTF-16 code unit, and a newline.
decrypt reads CIPHERTEXT (or standard input) and prints the text as UTF-8, with nothing
added.

rune turns every UTF-16 unit of PHRASE into N + its code, joins the numbers and removes
every 0 (a rune longer than 998 digits is cut to 990); grid-text joins the same numbers
with "-", ready to paste into the key grid. N is 0 to 99999 (default 0); a phrase of more
than 998 units is cut. random-rune prints LENGTH (1 to 990, default 333) random digits 1-9
from the system's secure source. Their notes go to standard error, the result and a
newline to standard output.

Options take --name=value as well as --name value.

Exit codes: 0 done; 1 the key or the text was refused (the message says why);
2 usage error.

The cipher hides texts from casual readers; it is not a replacement for standard
cryptography.
)";

int usageError(const QString& problem)
{
    std::fprintf(stderr, "keypane-cli: %s\n\n%s\nMore with keypane-cli --help.\n", qPrintable(problem), Synopsis);
    return ExitUsage;
}

int refused(std::string_view message)
{
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    return ExitRefused;
}

bool isDigits(const QString& text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The grid text split into the 72 cells; an error names the fault, never the key itself.
std::optional<KeyGrid> parseGrid(const QString& gridText, QString& problem)
{
    std::array<std::string, KeyGrid::CellCount> cells;
    const QStringList pieces = gridText.split(u'-');
    if (pieces.size() > KeyGrid::CellCount) {
        problem = QStringLiteral("--grid has %1 pieces; the grid has 72 cells").arg(pieces.size());
        return std::nullopt;
    }
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (!isDigits(pieces[i])) {
            problem = QStringLiteral("--grid piece %1 (cell %2) holds a character other than the digits 0-9")
                          .arg(i + 1)
                          .arg(QString::fromStdString(KeyGrid::cellName(static_cast<int>(i))));
            return std::nullopt;
        }
        cells[i] = pieces[i].toStdString();
    }
    return KeyGrid(cells);
}

// Standard input as UTF-8; nothing when it is not valid UTF-8.
std::optional<QString> readStandardInput()
{
    const std::string bytes{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

void writeOut(std::string_view bytes)
{
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

int runCipher(const QString& command, const QCommandLineParser& parser)
{
    if (!parser.isSet(QStringLiteral("rune")))
        return usageError(QStringLiteral("%1 needs --rune").arg(command));
    const QString rune = parser.value(QStringLiteral("rune"));
    if (!isDigits(rune))
        return usageError(QStringLiteral("--rune holds a character other than the digits 1-9"));

    QString problem;
    const std::optional<KeyGrid> grid = parseGrid(parser.value(QStringLiteral("grid")), problem);
    if (!grid)
        return usageError(problem);

    QString input;
    if (parser.isSet(QStringLiteral("text"))) {
        input = parser.value(QStringLiteral("text"));
    } else {
        const std::optional<QString> fromStdin = readStandardInput();
        if (!fromStdin)
            return usageError(QStringLiteral("standard input is not valid UTF-8"));
        input = *fromStdin;
    }

    const std::string runeText = rune.toStdString();
    if (command == u"encrypt") {
        const std::u16string text = input.toStdU16String();
        const EncryptResult result = encryptText(runeText, text, *grid);
        if (result.status != EncryptStatus::Done)
            return refused(messageText(result.status));
        writeOut(result.ciphertext);
        writeOut("\n");
        return 0;
    }
    const DecryptResult result = decryptText(runeText, input.toStdString(), *grid);
    if (result.status != DecryptStatus::Done)
        return refused(messageText(result.status));
    writeOut(QString::fromStdU16String(result.text).toUtf8().toStdString());
    return 0;
}

// Prints a generation's notes on standard error and its result on standard output.
int report(const Generation& g)
{
    for (GeneratorNote note : g.notes)
        if (note != GeneratorNote::Done)
            std::fprintf(stderr, "%s\n", qPrintable(generatorMessage(note)));
    if (!g.made)
        return ExitRefused;
    std::printf("%s\n", qPrintable(g.result));
    return 0;
}

int runPhraseGenerator(const QString& command, const QCommandLineParser& parser, const QStringList& arguments)
{
    if (arguments.size() != 1)
        return usageError(QStringLiteral("%1 takes one PHRASE").arg(command));
    const QString offset = parser.isSet(QStringLiteral("offset")) ? parser.value(QStringLiteral("offset"))
                                                                  : QStringLiteral("0");
    if (offset.isEmpty() || offset.size() > 5 || !isDigits(offset))
        return usageError(QStringLiteral("--offset takes a number from 0 to 99999"));
    return report(command == u"rune" ? makeRune(arguments.first(), offset) : makeGridText(arguments.first(), offset));
}

int runRandomRune(const QStringList& arguments)
{
    if (arguments.size() > 1)
        return usageError(QStringLiteral("random-rune takes at most one LENGTH"));
    const QString length = arguments.isEmpty() ? QString() : arguments.first();
    if (!isDigits(length))
        return usageError(QStringLiteral("LENGTH is a number of digits"));
    return report(makeRandomRune(length));
}

} // namespace

int main(int argc, char* argv[])
{
    keypane::hardenProcess(); // before any key exists: no core file, no other process reads our memory
#ifdef _WIN32
    // Texts go out byte for byte, without line-break translation.
    _setmode(_fileno(stdout), _O_BINARY);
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
        {QStringLiteral("text"), QString(), QStringLiteral("TEXT")},
        {QStringLiteral("offset"), QString(), QStringLiteral("N")},
        {QStringLiteral("help"), QString()},
        {QStringLiteral("version"), QString()},
    });
    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(Synopsis, stdout);
        std::fputs(Details, stdout);
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        std::printf("keypane-cli %s\n", KEYPANE_VERSION);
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
        return usageError(QStringLiteral("unknown command \"%1\"").arg(command.left(20)));
    for (const char* option : {"rune", "grid", "text", "offset"}) {
        const bool allowed = cipher ? std::string_view(option) != "offset" : phrase && std::string_view(option) == "offset";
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
