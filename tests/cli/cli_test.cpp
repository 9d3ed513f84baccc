// Runs the built keypane-cli as a user would and checks its output and exit code.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <QDeadlineTimer>
#include <QThread>

#include <functional>
#include <vector>

#include <gtest/gtest.h>
#ifndef _WIN32 // the prompt's terminal: a pseudo-terminal, job control, signals; raw runs
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#endif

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

#ifndef _WIN32
// keypane-cli started as a shell starts it (SIGPIPE at its default), with arguments given as
// bytes, which need not be UTF-8, and standard input empty. closedOutput: standard output is a
// pipe whose reading end is closed before the program starts, as after `| head -c0`.
CliRun cliRaw(const std::vector<QByteArray>& arguments, bool closedOutput = false)
{
    std::vector<QByteArray> args{QByteArray(KEYPANE_CLI)};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        return {-1, {}, {}};
    if (closedOutput)
        close(out[0]);
    const pid_t pid = fork();
    if (pid == 0) {
        signal(SIGPIPE, SIG_DFL);
        const int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    const auto drain = [](int fd) {
        QByteArray bytes;
        char buffer[4096];
        ssize_t got;
        while ((got = read(fd, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, got);
        close(fd);
        return bytes;
    };
    QByteArray output = closedOutput ? QByteArray() : drain(out[0]);
    return {WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status), output, drain(err[0])};
}
#endif

} // namespace

TEST(Cli, EncryptsAndDecryptsBack)
{
    const CliRun encrypted = cli({"encrypt", "--rune", "123", "--text", "你好"});
    ASSERT_EQ(encrypted.exitCode, 0) << encrypted.err.toStdString();
    ASSERT_TRUE(encrypted.out.endsWith("|\n"));
    const CliRun decrypted =
        cli({"decrypt", "--rune", "123", "--text", QString::fromUtf8(encrypted.out.trimmed())});
    EXPECT_EQ(decrypted.exitCode, 0);
    EXPECT_EQ(decrypted.out, QByteArray("你好")); // nothing added
}

TEST(Cli, ReadsStandardInputVerbatimAndTakesEqualsOptions)
{
    // The grid's first cell is 0, as good as empty; the text ends with a line break, which is
    // encrypted too.
    const CliRun encrypted = cli({"encrypt", "--rune=58", "--grid=0-5-6", "--text=A"});
    ASSERT_EQ(encrypted.exitCode, 0);
    const CliRun viaStdin = cli({"encrypt", "--rune=58", "--grid=0-5-6"}, "A\n");
    ASSERT_EQ(viaStdin.exitCode, 0);
    EXPECT_EQ(viaStdin.out.count('|'), 2);
    const CliRun back = cli({"decrypt", "--rune=58", "--grid=0-5-6"}, viaStdin.out);
    EXPECT_EQ(back.out, QByteArray("A\n"));
}

// --grid reads a grid text as the grid paste into AA does: "-" at either end and runs of "-" are
// one separator, so "-5-6" fills AA and AB as "5-6" does (rune 1 brings AA into the key), and a
// 0 is the empty cell.
TEST(Cli, GridTextIsReadAsTheGridPasteReadsIt)
{
    const auto encrypt = [](const QString& grid) {
        const CliRun run = cli({"encrypt", "--rune=1", "--grid=" + grid, "--text=A"});
        EXPECT_EQ(run.exitCode, 0) << grid.toStdString() << ": " << run.err.toStdString();
        return run.out;
    };
    const QByteArray filled = encrypt("5-6");
    for (const char* same : {"-5-6", "--5--6-", "5-6-"})
        EXPECT_EQ(encrypt(same), filled) << same;
    EXPECT_NE(encrypt("0-5-6"), filled);
    EXPECT_EQ(encrypt("0-5-6"), encrypt("00-5-6"));
    EXPECT_EQ(encrypt(""), encrypt("0"));
}

// A whole grid is 72 pieces (73 are refused below), each in its cell from AA to IH. Worked by hand:
// pieces 1 to 72, rune 1 over "A" (LongRune): window 174185, pair cells AG 7 and GD 52, rune digit
// sum 46, grid total 2628, grid digit sum 549, group cells AA AB AC AD DD DE DF DG 1+2+3+4+28+29+30+31;
// key 177595, plus 65.
TEST(Cli, GridOfExactly72PiecesIsAccepted)
{
    QStringList pieces;
    for (int i = 1; i <= 72; ++i)
        pieces << QString::number(i);
    const QString grid = "--grid=" + pieces.join('-');
    const CliRun encrypted = cli({"encrypt", "--rune=1", grid, "--text=A"});
    EXPECT_EQ(encrypted.exitCode, 0) << encrypted.err.toStdString();
    EXPECT_EQ(encrypted.out, QByteArray("177660|\n"));
    const CliRun decrypted = cli({"decrypt", "--rune=1", grid, "--text=177660|"});
    EXPECT_EQ(decrypted.exitCode, 0) << decrypted.err.toStdString();
    EXPECT_EQ(decrypted.out, QByteArray("A"));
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
        {"engine: text too long",
         {"encrypt", "--rune=1", "--text=" + QString(1000, 'x')},
         {},
         1,
         "大于999个字符"},
        {"no command", {}, {}, 2, "no command"},
        {"unknown command, not echoed", {secretRune}, {}, 2, "unknown command"},
        {"unknown option", {"encrypt", "--rune=1", "--colour=red"}, {}, 2, "Unknown option"},
        {"missing rune", {"encrypt", "--text=x"}, {}, 2, "needs --rune"},
        {"rune with a letter", {"encrypt", "--rune=" + secretRune + "x", "--text=x"}, {}, 2, "--rune"},
        {"grid piece with a letter",
         {"encrypt", "--rune=1", "--grid=1-" + secretRune + "a"},
         {},
         2,
         "piece 2"},
        {"73 grid pieces",
         {"encrypt", "--rune=1", "--grid=" + QString("1-").repeated(72) + "1"},
         {},
         2,
         "73 pieces"},
        {"grid cell AA of 9 digits (it holds 8)",
         {"encrypt", "--rune=1", "--grid=123456789", "--text=x"},
         {},
         2,
         "piece 1 (cell AA) has 9 digits; keypane's key grid holds at most 8 there"},
#ifndef _WIN32 // a Windows command line holds at most 32767 characters; a grid file carries it there
        {"grid cell AB of 32768 digits",
         {"encrypt", "--rune=1", "--grid=1-" + QString(32768, '7'), "--text=x"},
         {},
         2,
         "piece 2 (cell AB) has 32768 digits; keypane's key grid holds at most 32767 there"},
#endif
        {"invalid UTF-8", {"encrypt", "--rune=1"}, "\xff\xfe", 2, "not valid UTF-8"},
        {"rune and rune file", {"encrypt", "--rune=1", "--rune-file=-", "--text=x"}, "1", 2, "not both"},
        {"two keys from standard input",
         {"encrypt", "--rune-file=-", "--grid-file=-", "--text=x"},
         "1",
         2,
         "only one"},
        {"key and text from standard input", {"decrypt", "--rune-file=-"}, "1", 2, "only one"},
        {"missing rune file", {"encrypt", "--rune-file=/nonexistent/rune", "--text=x"}, {}, 2, "cannot open"},
        {"rune file with a letter",
         {"encrypt", "--rune-file=-", "--text=x"},
         secretRune + "x\n",
         2,
         "--rune-file holds"},
        {"rune file with two line breaks",
         {"encrypt", "--rune-file=-", "--text=x"},
         "12\n\n",
         2,
         "--rune-file holds"},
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

    for (const QStringList& bad :
         {QStringList{"rune", "--offset", "123456", "x"}, QStringList{"rune", "--offset=-1", "x"},
          QStringList{"rune"}, QStringList{"grid-text", "a", "b"}, QStringList{"random-rune", "12a"},
          QStringList{"random-rune", "--offset=3"},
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
        const CliRun run =
            cli({"encrypt", "--rune-file", "-", "--grid-file", gridFile, "--text=hi"}, "123\n");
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

#ifndef _WIN32
// A closed output pipe is a lost output like any other: exit 1 with a word, never death by SIGPIPE.
TEST(Cli, ClosedOutputPipeExitsOneOnEveryCommand)
{
    const std::vector<std::vector<QByteArray>> commands = {
        {"encrypt", "--rune=1", "--text=hi"},
        {"decrypt", "--rune=1", "--text=105|"},
        {"rune", "hi"},
        {"grid-text", "hi"},
        {"random-rune"},
        {"--help"},
        {"--version"},
    };
    for (const auto& arguments : commands) {
        const CliRun run = cliRaw(arguments, true);
        EXPECT_EQ(run.exitCode, 1) << arguments.front().toStdString();
        EXPECT_EQ(run.err, QByteArray("keypane-cli: cannot write the output: Broken pipe\n"))
            << arguments.front().toStdString();
    }
}

// Arguments that are not UTF-8 are refused like standard input that is not, never turned into
// U+FFFD: the text or key would silently be another. The message does not show the argument.
TEST(Cli, ArgumentsThatAreNotUtf8AreRefused)
{
    const struct {
        const char* name;
        std::vector<QByteArray> arguments;
        const char* message;
    } cases[] = {
        {"text", {"encrypt", "--rune", "1", "--grid", "11", "--text", "a\xffz"}, "argument 7 is"},
        {"text after =", {"encrypt", "--rune=1", "--text=a\xffz"}, "argument 3 is"},
        {"ciphertext", {"decrypt", "--rune=1", "--text=105|\xc3"}, "argument 3 is"},
        {"phrase", {"rune", "a\xffz"}, "argument 2 is"},
        {"phrase as a surrogate", {"grid-text", "a\xed\xa0\x80z"}, "argument 2 is"},
        {"overlong encoding", {"rune", "\xc0\xaf"}, "argument 2 is"},
        {"rune", {"encrypt", "--rune=1\xff", "--text=x"}, "argument 2 is"},
        {"option name", {"--he\xfflp"}, "argument 1 is"},
        {"length", {"random-rune", "\xff"}, "argument 2 is"},
    };
    for (const auto& c : cases) {
        const CliRun run = cliRaw(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.name;
        EXPECT_TRUE(run.out.isEmpty()) << c.name;
        EXPECT_TRUE(run.err.startsWith(QByteArray("keypane-cli: ") + c.message + " not valid UTF-8\n"))
            << c.name << ": " << run.err.toStdString();
    }
    // The same bytes on standard input are refused the same way.
    EXPECT_TRUE(cli({"encrypt", "--rune=1"}, "a\xffz")
                    .err.startsWith("keypane-cli: standard input is not valid UTF-8\n"));
    // Valid UTF-8 beyond ASCII passes.
    EXPECT_EQ(cliRaw({"rune", "\xe4\xbd\xa0"}).out, cli({"rune", "你"}).out);
}
#endif

// A grid cell may hold what keypane's own key grid can hold, so every key works in both: AA at most
// 8 digits, every other cell up to 32767 (what a grid paste gives it). A grid file of the longest
// such cells is read whole.
TEST(Cli, GridCellsHoldWhatTheProgramsGridHolds)
{
#ifndef _WIN32 // a Windows command line holds at most 32767 characters: there the file below carries them
    EXPECT_EQ(cli({"encrypt", "--rune=1", "--grid=12345678-" + QString(32767, '7'), "--text=x"}).exitCode, 0);
#endif

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString gridFile = dir.filePath("grid");
    const auto tryGrid = [&](const QByteArray& gridText) {
        QFile file(gridFile);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(gridText);
        file.close();
        return cli({"encrypt", "--rune=123456789", "--grid-file", gridFile, "--text=x"});
    };
    QByteArray longest = "12345678";
    for (int i = 1; i < 72; ++i)
        longest += "-" + QByteArray(32767, char('1' + i % 9));
    const CliRun whole = tryGrid(longest + "\r\n");
    EXPECT_EQ(whole.exitCode, 0) << whole.err.toStdString();
    EXPECT_TRUE(whole.out.endsWith("|\n"));
    const CliRun tooLong = tryGrid(longest + "1\n");
    EXPECT_EQ(tooLong.exitCode, 2);
    EXPECT_TRUE(tooLong.err.contains("piece 72 (cell IH) has 32768 digits")) << tooLong.err.toStdString();
    const CliRun noKey = tryGrid(longest + "-" + QByteArray(100000, '1'));
    EXPECT_EQ(noKey.exitCode, 2);
    EXPECT_TRUE(noKey.err.contains("is longer than any key")) << noKey.err.toStdString();
}

// Standard input is read no further than needed: the command ends while its input is still open,
// refusing what is too long by entries or by bytes, or decrypting a ciphertext that has ended.
TEST(Cli, StopsReadingInputThatCannotBeAccepted)
{
    const QByteArray hi = cli({"encrypt", "--rune=1", "--text=hi"}).out.trimmed();
    ASSERT_FALSE(hi.isEmpty());
    const QByteArray wide = QString(2000, QChar(0x4F60)).toUtf8();
    const struct {
        const char* name;
        const char* command;
        QByteArray input;
        int exitCode;
        QByteArray out;
        const char* message;
    } cases[] = {
        {"text of 5000 bytes", "encrypt", QByteArray(5000, 'a'), 1, {}, "大于999个字符"},
        {"text of three bytes a unit", "encrypt", wide, 1, {}, "大于999个字符"},
        {"1001 entries", "decrypt", QByteArray("5|").repeated(1001), 1, {}, "大于999个单位"},
        {"endless lines without |", "decrypt", QByteArray("y\n").repeated(100000), 1, {}, "大于999个单位"},
        {"one endless entry", "decrypt", "5" + QByteArray(100000, ' '), 1, {}, "大于999个单位"},
        {"entries after an empty entry", "decrypt", hi + "|" + QByteArray("5|").repeated(5000), 0, "hi", ""},
    };
    for (const auto& c : cases) {
        QProcess process;
        process.start(QStringLiteral(KEYPANE_CLI), {c.command, "--rune=1"});
        process.write(c.input); // and the input stays open
        bool ended = process.waitForFinished(30000);
        // Ended before all of the input was written, the tool breaks the pipe: the write fails,
        // and on Windows the wait with it, though the process has ended.
        if (!ended && process.error() == QProcess::WriteError)
            ended = process.waitForFinished(30000);
        ASSERT_TRUE(ended) << c.name << ": waits for more input";
        EXPECT_EQ(process.exitCode(), c.exitCode) << c.name;
        EXPECT_EQ(process.readAllStandardOutput(), c.out) << c.name;
        EXPECT_TRUE(process.readAllStandardError().contains(c.message)) << c.name;
    }
}

#ifndef _WIN32 // a terminal of its own: POSIX pseudo-terminals and job control
namespace {

// keypane-cli on a terminal of its own, as a shell runs a job: in its own process group in the
// terminal's foreground, below a session leader that holds the terminal. The test holds the
// terminal's other side and plays the user (keys) and the shell (continuing a stopped job).
class Terminal {
public:
    explicit Terminal(const QStringList& arguments)
    {
        if (openpty(&m_master, &m_slave, nullptr, nullptr, nullptr) != 0)
            return;
        std::vector<QByteArray> args{QByteArray(KEYPANE_CLI)};
        for (const QString& a : arguments)
            args.push_back(a.toUtf8());
        std::vector<char*> argv;
        for (QByteArray& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int pidPipe[2];
        if (pipe(pidPipe) != 0)
            return;
        m_leader = fork();
        if (m_leader == 0) {
            // Only async-signal-safe calls from here on.
            setsid();
            ioctl(m_slave, TIOCSCTTY, 0);
            const pid_t job = fork();
            if (job == 0) {
                setpgid(0, 0);
                sigset_t ttou, old;
                sigemptyset(&ttou);
                sigaddset(&ttou, SIGTTOU);
                sigprocmask(SIG_BLOCK, &ttou, &old);
                tcsetpgrp(m_slave, getpid());
                sigprocmask(SIG_SETMASK, &old, nullptr);
                for (int fd = 0; fd < 3; ++fd)
                    dup2(m_slave, fd);
                execv(argv[0], argv.data());
                _exit(127);
            }
            (void)!write(pidPipe[1], &job, sizeof job);
            int status = 0;
            waitpid(job, &status, 0);
            _exit(WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status));
        }
        close(pidPipe[1]);
        if (read(pidPipe[0], &m_job, sizeof m_job) != sizeof m_job)
            m_job = -1;
        close(pidPipe[0]);
    }

    ~Terminal()
    {
        if (m_job > 0)
            kill(m_job, SIGKILL);
        if (m_leader > 0 && m_status < 0)
            waitpid(m_leader, nullptr, 0);
        close(m_master);
        close(m_slave);
    }

    bool started() const { return m_job > 0; }
    pid_t job() const { return m_job; }
    void type(const QByteArray& keys)
    {
        (void)!write(m_master, keys.data(), static_cast<size_t>(keys.size()));
    }

    bool echoes() const
    {
        termios t{};
        tcgetattr(m_slave, &t);
        return (t.c_lflag & ECHO) != 0;
    }

    // Waits until everything the job wrote holds `count` times `text`.
    bool waitForOutput(const QByteArray& text, int count = 1)
    {
        return waitUntil([&] {
            drain();
            return m_output.count(text) >= count;
        });
    }

    // Waits until the job is stopped (state T in /proc).
    bool waitForStop()
    {
        return waitUntil([&] {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(m_job));
            if (!stat.open(QIODevice::ReadOnly))
                return false;
            const QByteArray line = stat.readAll();
            return line.mid(line.lastIndexOf(')') + 2, 1) == "T";
        });
    }

    // The job's end: its exit code, or 128 + the signal that ended it; -1 while it runs.
    int waitForEnd()
    {
        waitUntil([&] { return waitpid(m_leader, &m_status, WNOHANG) == m_leader; });
        drain();
        return m_status < 0 ? -1 : WEXITSTATUS(m_status);
    }

    const QByteArray& output() const { return m_output; }

private:
    bool waitUntil(const std::function<bool()>& done)
    {
        const QDeadlineTimer deadline(20000);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    void drain()
    {
        pollfd p{m_master, POLLIN, 0};
        char buffer[4096];
        while (poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
            const auto got = read(m_master, buffer, sizeof buffer);
            if (got <= 0)
                break;
            m_output.append(buffer, got);
        }
    }

    int m_master = -1;
    int m_slave = -1;
    pid_t m_leader = -1;
    pid_t m_job = -1;
    int m_status = -1;
    QByteArray m_output;
};

const QByteArray kRunePrompt = "Rune (not shown): ";

} // namespace

// Ctrl+Z at the prompt gives the terminal its echo back while the job is stopped; fg takes it away
// again and asks anew.
TEST(CliPrompt, StopAndContinueKeepTheEchoOffWhileTyping)
{
    const QByteArray expected = cli({"encrypt", "--rune=123", "--text=hi"}).out;
    Terminal terminal({"encrypt", "--text=hi"});
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.waitForOutput(kRunePrompt));
    EXPECT_FALSE(terminal.echoes());

    terminal.type("\x1a"); // Ctrl+Z
    ASSERT_TRUE(terminal.waitForStop());
    EXPECT_TRUE(terminal.echoes()) << "stopped with the echo off";

    kill(terminal.job(), SIGCONT); // fg
    ASSERT_TRUE(terminal.waitForOutput(kRunePrompt, 2));
    EXPECT_FALSE(terminal.echoes()) << "continued with the echo on";

    terminal.type("123\n");
    EXPECT_EQ(terminal.waitForEnd(), 0) << terminal.output().toStdString();
    EXPECT_TRUE(terminal.output().endsWith(expected.trimmed() + "\r\n")) << terminal.output().toStdString();
    EXPECT_TRUE(terminal.echoes());
}

// Every signal that ends the program at the prompt leaves the terminal with its echo.
TEST(CliPrompt, EndingAtThePromptRestoresTheEcho)
{
    const struct {
        const char* name;
        std::function<void(Terminal&)> end;
        int signal;
    } cases[] = {
        {"hang-up", [](Terminal& t) { kill(t.job(), SIGHUP); }, SIGHUP},
        {"Ctrl+\\", [](Terminal& t) { t.type("\x1c"); }, SIGQUIT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Terminal terminal({"encrypt", "--text=hi"});
        ASSERT_TRUE(terminal.started());
        ASSERT_TRUE(terminal.waitForOutput(kRunePrompt));
        ASSERT_FALSE(terminal.echoes());
        c.end(terminal);
        EXPECT_EQ(terminal.waitForEnd(), 128 + c.signal);
        EXPECT_TRUE(terminal.echoes());
    }
}

// A key file "-" on a terminal is asked for like the rune, without echo.
TEST(CliPrompt, KeyFileFromTheTerminalIsNotEchoed)
{
    const QByteArray expected = cli({"encrypt", "--rune=123", "--grid=4-5", "--text=hi"}).out;
    const struct {
        const char* name;
        QStringList arguments;
        QByteArray prompt;
        QByteArray answer;
    } cases[] = {
        {"rune", {"encrypt", "--rune-file", "-", "--grid=4-5", "--text=hi"}, kRunePrompt, "123\n"},
        {"grid", {"encrypt", "--rune=123", "--grid-file=-", "--text=hi"}, "Grid text (not shown): ", "4-5\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Terminal terminal(c.arguments);
        ASSERT_TRUE(terminal.started());
        ASSERT_TRUE(terminal.waitForOutput(c.prompt));
        EXPECT_FALSE(terminal.echoes());
        terminal.type(c.answer);
        EXPECT_EQ(terminal.waitForEnd(), 0);
        EXPECT_FALSE(terminal.output().contains(c.answer.trimmed())) << terminal.output().toStdString();
        EXPECT_TRUE(terminal.output().endsWith(expected.trimmed() + "\r\n"))
            << terminal.output().toStdString();
    }
}

#endif // _WIN32
