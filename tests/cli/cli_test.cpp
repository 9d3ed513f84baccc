// Runs the built keypane-cli as a user would and checks its output and exit code.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct CliRun {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

CliRun cli(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(QStringLiteral(KEYPANE_CLI), arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(30000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

TEST(Cli, EncryptsAndDecryptsBack)
{
    const CliRun encrypted = cli({"encrypt", "--rune", "123", "--text", "你好"});
    ASSERT_EQ(encrypted.exitCode, 0) << encrypted.err.toStdString();
    ASSERT_TRUE(encrypted.out.endsWith("|\n"));
    const CliRun decrypted = cli({"decrypt", "--rune", "123", "--text", QString::fromUtf8(encrypted.out.trimmed())});
    EXPECT_EQ(decrypted.exitCode, 0);
    EXPECT_EQ(decrypted.out, QByteArray("你好")); // nothing added
}

TEST(Cli, ReadsStandardInputVerbatimAndTakesEqualsOptions)
{
    // The grid's first cell is empty; the text ends with a line break, which is encrypted too.
    const CliRun encrypted = cli({"encrypt", "--rune=58", "--grid=-5-6", "--text=A"});
    ASSERT_EQ(encrypted.exitCode, 0);
    const CliRun viaStdin = cli({"encrypt", "--rune=58", "--grid=-5-6"}, "A\n");
    ASSERT_EQ(viaStdin.exitCode, 0);
    EXPECT_EQ(viaStdin.out.count('|'), 2);
    const CliRun back = cli({"decrypt", "--rune=58", "--grid=-5-6"}, viaStdin.out);
    EXPECT_EQ(back.out, QByteArray("A\n"));
    // "-5-6" leaves cell AA empty; "5-6" fills it (rune 1 brings AA into the key).
    EXPECT_NE(cli({"encrypt", "--rune=1", "--grid=5-6", "--text=A"}).out,
              cli({"encrypt", "--rune=1", "--grid=-5-6", "--text=A"}).out);
}

TEST(Cli, RefusalsAndUsageErrors)
{
    const QByteArray secretRune = "987654321987";
    const struct {
        const char* name;
        QStringList arguments;
        QByteArray input;
        int exitCode;
        QByteArray message;
    } cases[] = {
        {"engine: empty rune", {"encrypt", "--rune=", "--text=x"}, {}, 1, "符文为空，无法计算"},
        {"engine: empty standard input", {"encrypt", "--rune=1"}, "", 1, "加密内容不存在"},
        {"engine: rune with 0", {"encrypt", "--rune=10", "--text=x"}, {}, 1, "符文只能由1到9的数字组成"},
        {"engine: invalid ciphertext", {"decrypt", "--rune=1", "--text=123"}, {}, 1, "密文不合法"},
        {"engine: text too long", {"encrypt", "--rune=1", "--text=" + QString(1000, 'x')}, {}, 1, "大于999个字符"},
        {"no command", {}, {}, 2, "no command"},
        {"unknown command, not echoed", {secretRune}, {}, 2, "unknown command"},
        {"unknown option", {"encrypt", "--rune=1", "--colour=red"}, {}, 2, "Unknown option"},
        {"missing rune", {"encrypt", "--text=x"}, {}, 2, "needs --rune"},
        {"rune with a letter", {"encrypt", "--rune=" + secretRune + "x", "--text=x"}, {}, 2, "--rune"},
        {"grid piece with a letter", {"encrypt", "--rune=1", "--grid=1-" + secretRune + "a"}, {}, 2, "piece 2"},
        {"73 grid pieces", {"encrypt", "--rune=1", "--grid=" + QString("1-").repeated(72) + "1"}, {}, 2, "73 pieces"},
        {"invalid UTF-8", {"encrypt", "--rune=1"}, "\xff\xfe", 2, "not valid UTF-8"},
        {"rune and rune file", {"encrypt", "--rune=1", "--rune-file=-", "--text=x"}, "1", 2, "not both"},
        {"two keys from standard input", {"encrypt", "--rune-file=-", "--grid-file=-", "--text=x"}, "1", 2, "only one"},
        {"key and text from standard input", {"decrypt", "--rune-file=-"}, "1", 2, "only one"},
        {"missing rune file", {"encrypt", "--rune-file=/nonexistent/rune", "--text=x"}, {}, 2, "cannot open"},
        {"rune file with a letter", {"encrypt", "--rune-file=-", "--text=x"}, secretRune + "x\n", 2, "--rune-file holds"},
        {"rune file with two line breaks", {"encrypt", "--rune-file=-", "--text=x"}, "12\n\n", 2, "--rune-file holds"},
    };
    for (const auto& c : cases) {
        const CliRun run = cli(c.arguments, c.input);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        EXPECT_TRUE(run.out.isEmpty()) << c.name;
        EXPECT_TRUE(run.err.contains(c.message)) << c.name << ": " << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(secretRune)) << c.name << ": the key is echoed";
    }
}

TEST(Cli, HelpAndVersion)
{
    const CliRun help = cli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("Exit codes"));
    EXPECT_TRUE(help.out.contains("not a replacement for standard"));
    const CliRun version = cli({"--version"});
    EXPECT_EQ(version.out, QByteArray("keypane-cli 1.0.0.1\n"));
}

TEST(Cli, Generators)
{
    const CliRun rune = cli({"rune", "--offset", "3", "你好"}); // 20323, 22912 without zeros
    EXPECT_EQ(rune.exitCode, 0);
    EXPECT_EQ(rune.out, QByteArray("232322912\n"));
    EXPECT_EQ(cli({"grid-text", "你好"}).out, QByteArray("20320-22909\n"));
    EXPECT_EQ(cli({"grid-text", "--", "-a"}).out, QByteArray("45-97\n"));
    // Line breaks count as CR LF, as on the tools page.
    EXPECT_EQ(cli({"grid-text", "A\nB"}).out, QByteArray("65-13-10-66\n"));
    EXPECT_EQ(cli({"grid-text", "A\r\nB"}).out, QByteArray("65-13-10-66\n"));
    EXPECT_EQ(cli({"rune", "A\nB"}).out, QByteArray("6513166\n"));

    const CliRun random = cli({"random-rune", "12"});
    EXPECT_EQ(random.exitCode, 0);
    EXPECT_EQ(random.out.size(), 13);
    EXPECT_EQ(random.out.trimmed().count('0'), 0);
    EXPECT_EQ(cli({"random-rune"}).out.size(), 334);
    EXPECT_EQ(cli({"random-rune", "5000"}).out.size(), 991);

    // A cut phrase is noted on standard error; the result still comes.
    const CliRun cut = cli({"grid-text", QString(999, 'A')});
    EXPECT_EQ(cut.exitCode, 0);
    EXPECT_EQ(cut.err, QByteArray("符文太长了,已去多余字符串\n"));
    EXPECT_EQ(cut.out.count('-'), 997);

    const CliRun empty = cli({"rune", ""});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_EQ(empty.err, QByteArray("符文为空，无法计算\n"));
    EXPECT_EQ(cli({"grid-text", ""}).err, QByteArray("象文为空，无法计算\n"));

    for (const QStringList& bad : {QStringList{"rune", "--offset", "123456", "x"}, QStringList{"rune", "--offset=-1", "x"},
                                   QStringList{"rune"}, QStringList{"grid-text", "a", "b"},
                                   QStringList{"random-rune", "12a"}, QStringList{"random-rune", "--offset=3"},
                                   QStringList{"encrypt", "--rune=1", "--offset=3", "--text=x"}})
        EXPECT_EQ(cli(bad).exitCode, 2) << bad.join(' ').toStdString();
}

// Keys from files or standard input give what the same keys on the command line give; one
// trailing line break, as echo writes it, is not part of the key.
TEST(Cli, KeysFromFilesMatchKeysFromArguments)
{
    const QByteArray expected = cli({"encrypt", "--rune=123", "--grid=1-2-3", "--text=hi"}).out;
    ASSERT_FALSE(expected.isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString gridFile = dir.filePath("grid");
    for (const QByteArray& gridText : {QByteArray("1-2-3"), QByteArray("1-2-3\n"), QByteArray("1-2-3\r\n")}) {
        QFile file(gridFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(gridText);
        file.close();
        const CliRun run = cli({"encrypt", "--rune-file", "-", "--grid-file", gridFile, "--text=hi"}, "123\n");
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, expected) << gridText.toStdString();
    }
}

// Output that never arrives is a failure, not a success.
TEST(Cli, LostOutputFails)
{
    QProcess full;
    full.setStandardOutputFile(QStringLiteral("/dev/full"));
    full.start(QStringLiteral(KEYPANE_CLI), {"encrypt", "--rune=1", "--text=hi"});
    ASSERT_TRUE(full.waitForFinished(30000));
    EXPECT_EQ(full.exitCode(), 1);
    EXPECT_TRUE(full.readAllStandardError().contains("cannot write the output"));

#ifndef _WIN32 // a closed standard output needs a shell's ">&-"
    QProcess closed;
    closed.start(QStringLiteral("/bin/sh"),
                 {"-c", "exec \"$0\" encrypt --rune=1 --text=hi >&-", QStringLiteral(KEYPANE_CLI)});
    ASSERT_TRUE(closed.waitForFinished(30000));
    EXPECT_EQ(closed.exitCode(), 1);
    EXPECT_TRUE(closed.readAllStandardError().contains("closed"));
#endif
}

// Standard input is read no further than needed to refuse a text or ciphertext that is too long:
// the command ends while its input is still open.
TEST(Cli, StopsReadingInputThatCannotBeAccepted)
{
    const struct {
        const char* command;
        QByteArray input;
        const char* message;
    } cases[] = {
        {"encrypt", QByteArray(5000, 'a'), "大于999个字符"},
        {"encrypt", QString(2000, QChar(0x4F60)).toUtf8(), "大于999个字符"}, // three bytes a unit
        {"decrypt", QByteArray("5|").repeated(1001), "大于999个单位"},
    };
    for (const auto& c : cases) {
        QProcess process;
        process.start(QStringLiteral(KEYPANE_CLI), {c.command, "--rune=1"});
        process.write(c.input); // and the input stays open
        ASSERT_TRUE(process.waitForFinished(30000)) << c.command << " waits for more input";
        EXPECT_EQ(process.exitCode(), 1);
        EXPECT_TRUE(process.readAllStandardError().contains(c.message)) << c.command;
    }
}
